// The game's front end as the plug-in meets it: the autosave, frontend sounds, feed messages, named
// audio flags, the pause menu (open or not, kept shut for a frame) and the front end's rendering suppressed
// for a frame.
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

// A message posted to the feed above the radar.
struct FeedMessage {
    std::string text;  // the label's text when the game has a label of that name, else as given
    bool ticker = false;
    int frame = 0;
};

// The game lends sound ids from a small pool: GET_SOUND_ID takes one, RELEASE_SOUND_ID gives it
// back. A sound played with an id plays for kFrontendSoundMs, then HAS_SOUND_FINISHED says so.
inline constexpr int kSoundIdPool = 32;
inline constexpr int kFrontendSoundMs = 1000;

struct FrontendState {
    int autosaves = 0;
    int autosaveUntilFrame = -1;  // an autosave is in progress before this frame
    int autosaveFrames = 3;
    std::map<int, int> lentSoundIds;  // id -> game time its sound ends (0: nothing played with it yet)
    std::vector<FrontendSound> sounds;
    std::vector<FeedMessage> feed;  // posted messages, oldest first
    std::string openFeedText;       // begun, not yet posted
    std::map<std::string, bool> audioFlags;
    int frontendDisabledFrame = -1;
    bool pauseMenuActive = false;
    int pauseMenuAskedFrame = -1;  // IS_PAUSE_MENU_ACTIVE was last called then
    int pauseMenuSetCalls = 0;
    int frontendSuppressedFrame = -1;  // SUPPRESS_FRONTEND_RENDERING_THIS_FRAME was last called then
};

FrontendState& frontendState();
void resetFrontend();

}  // namespace sim
