// Scaleform movies as the simulated game keeps them: requested by name, loaded a couple of frames
// later, and every method call recorded with its typed arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct MovieArgument {
    enum class Kind { Int, Float, Bool, Text, PlayerName };
    Kind kind = Kind::Int;
    std::int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string text;  // Text: the components run together (labels resolved); PlayerName: the string
};

struct MovieMethodCall {
    int frame = 0;
    std::string method;
    std::vector<MovieArgument> args;
};

struct Movie {
    std::string name;
    int requestFrame = 0;
    int loadedFrame = 0;  // HAS_SCALEFORM_MOVIE_LOADED answers true from this frame on
    bool released = false;
    int fullScreenDraws = 0;
    std::vector<MovieMethodCall> calls;

    // The recorded calls of one method, in order.
    std::vector<const MovieMethodCall*> callsOf(const std::string& method) const;
};

// The method call between its begin and end native, and the text argument being filled in it.
struct MovieCallInProgress {
    int movie = 0;
    std::optional<MovieMethodCall> call;
};

// Frames between a movie's request and the frame it has loaded in.
inline constexpr int kMovieLoadFrames = 2;

Movie* findMovie(int handle);
// The handle of the latest request of a movie by that name, or 0.
int movieNamed(const std::string& name);
bool movieLoaded(int handle);

}  // namespace sim
