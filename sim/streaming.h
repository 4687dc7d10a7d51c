// Game assets streamed on request: models, animation dictionaries and texture dictionaries load a
// couple of frames after they are first requested.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace sim {

struct AssetRequest {
    int requestFrame = 0;
    int loadedFrame = 0;  // loaded from this frame on
    int requests = 0;
    bool noLongerNeeded = false;
};

inline constexpr int kAssetLoadFrames = 2;

struct Streaming {
    std::map<std::uint32_t, AssetRequest> models;
    std::map<std::string, AssetRequest> animDicts;
    std::map<std::string, AssetRequest> textureDicts;
    // Models the game does not have (IS_MODEL_IN_CDIMAGE is false; requests never load).
    std::set<std::uint32_t> invalidModels;
};

bool modelValid(std::uint32_t model);
bool modelLoaded(std::uint32_t model);
bool animDictLoaded(const std::string& name);
bool textureDictLoaded(const std::string& name);

}  // namespace sim
