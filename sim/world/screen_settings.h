// The per-frame settings a full-screen script screen makes: the HUD and radar hidden for a frame,
// the order and layer script drawing goes into. Also the player's name, as screens show it.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct ScreenSettings {
    int hudHiddenFrame = -1;  // HIDE_HUD_AND_RADAR_THIS_FRAME was last called then
    int drawOrder = 4;
    bool drawBehindPauseMenu = false;
    std::uint32_t randomSeed = 0;
    int headingsAligned = 0;  // FORCE_ALL_HEADING_VALUES_TO_ALIGN calls
    std::string playerName = "Michael";
};

ScreenSettings& screenSettings();
void resetScreenSettings();

}  // namespace sim
