// Models streamed on request: a model loads a couple of frames (the world's load delay) after
// its first request; a model the game does not have never loads.
#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace sim {

struct ModelRequest {
    int requestFrame = 0;
    int loadedFrame = 0;  // loaded from this frame on
    int requests = 0;
    bool noLongerNeeded = false;
};

struct Streaming {
    std::map<std::uint32_t, ModelRequest> models;
    // Models the game does not have (IS_MODEL_IN_CDIMAGE is false; requests never load).
    std::set<std::uint32_t> invalidModels;
};

bool modelValid(std::uint32_t model);
bool modelLoaded(std::uint32_t model);

}  // namespace sim
