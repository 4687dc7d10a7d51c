// Scaleform method calls as the simulated game records them: per movie, in order, each with its
// typed arguments. (The movies themselves, requested by name and loaded a couple of frames later,
// are the world's `movies`.)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script_host/screen.h"

namespace sim {

struct MovieArgument {
    enum class Kind { Int, Float, Bool, Text, PlayerName };
    Kind kind = Kind::Int;
    std::int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string text;  // Text: the components run together (labels resolved); PlayerName: the string
    // Text: the label the text argument was opened with ("STRING" for a literal), and its components.
    std::string format;
    std::vector<TextComponent> components;
};

struct MovieMethodCall {
    int frame = 0;
    std::string method;
    std::vector<MovieArgument> args;
};

// The method call between its begin and end native.
struct MovieCallInProgress {
    int movie = 0;
    std::optional<MovieMethodCall> call;
};

struct MovieCalls {
    std::map<int, std::vector<MovieMethodCall>> byMovie;
    MovieCallInProgress open;
};

}  // namespace sim
