// The game's pause menu and the per-frame settings a full-screen script screen makes: the HUD
// and radar hidden for a frame, the front end's rendering suppressed for a frame, the order and
// layer script drawing goes into. Also the player's name, as screens show it.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct ScreenSettings {
    bool pauseMenuActive = false;
    int pauseMenuSetCalls = 0;
    int hudHiddenFrame = -1;          // HIDE_HUD_AND_RADAR_THIS_FRAME was last called in this frame
    int frontendSuppressedFrame = -1;  // SUPPRESS_FRONTEND_RENDERING_THIS_FRAME, likewise
    int drawOrder = 4;
    bool drawBehindPauseMenu = false;
    std::uint32_t randomSeed = 0;
    int headingsAligned = 0;  // FORCE_ALL_HEADING_VALUES_TO_ALIGN calls
    std::string playerName = "Trevor";
};

ScreenSettings& screenSettings();
void resetScreenSettings();

}  // namespace sim
