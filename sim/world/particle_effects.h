// Particle effects as the simulated game keeps them: named assets that load a few frames after
// their request, the asset selected for the next effect, and the looped effects running with their
// handles, positions and colours until stopped.
#pragma once

#include <map>
#include <set>
#include <string>

namespace sim {

struct LoopedEffect {
    std::string asset;
    std::string name;
    float x = 0, y = 0, z = 0;
    float rotation[3] = {};
    float scale = 1.0f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
};

struct ParticleEffects {
    std::map<std::string, int> assetLoadedFrame;  // requested assets, the frame they load in
    std::set<std::string> removedAssets;          // assets the game no longer has: they never load
    std::string selectedAsset;                    // for the next effect started; cleared by it
    std::map<int, LoopedEffect> looped;           // running looped effects by handle
    int nextHandle = 1;
    int stopped = 0;
};

}  // namespace sim
