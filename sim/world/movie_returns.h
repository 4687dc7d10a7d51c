// Return values of scaleform method calls. A script closes a method call with a return value and
// gets a handle; the movie answers a frame or more later. The only method that answers with a
// value of its own is "GET_CURRENT_SELECTION": the code of the button the player has on the
// movie's screen, which a test or a scenario sets (the player "clicks" it).
#pragma once

#include <map>
#include <string>

namespace sim {

struct MovieReturnValue {
    int movie = 0;
    std::string method;
    int value = 0;
    int readyFrame = 0;  // IS_..._READY answers true from this frame on
    int reads = 0;       // times the script read the value once it was ready
};

struct MovieReturns {
    std::map<int, MovieReturnValue> values;  // by return handle
    int nextHandle = 1;
    // Frames from the request to the answer; at least 1.
    int delayFrames = 2;
    // The selection each movie reports, by movie handle (0 when never set).
    std::map<int, int> currentSelection;
    // Values read once ready, over all requests.
    int valuesRead = 0;
};

MovieReturns& movieReturns();
void resetMovieReturns();

// Puts the player's selection on the movie's screen: GET_CURRENT_SELECTION answers `code` from
// now on.
void setCurrentSelection(int movie, int code);
// The request made last, or null.
const MovieReturnValue* lastMovieReturn();

}  // namespace sim
