// The game's front end as the premises meet it: the autosave, frontend sounds, named audio flags
// and the pause menu kept shut for a frame.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

struct FrontendSound {
    int soundId = 0;
    std::string name;
    std::string set;
    int frame = 0;
};

struct FrontendState {
    int autosaves = 0;
    int autosaveUntilFrame = -1;  // an autosave is in progress before this frame
    int autosaveFrames = 3;
    int nextSoundId = 1;
    std::vector<FrontendSound> sounds;
    std::map<std::string, bool> audioFlags;
    int frontendDisabledFrame = -1;
};

FrontendState& frontendState();
void resetFrontend();

}  // namespace sim
