// The player's situation as the simulated game keeps it: control, HUD and radar, integer
// statistics (the characters' cash), and the road network's nodes. (Weapons and wanted level:
// ped_state.h.)
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace sim {

// Cash statistics of the three player characters.
inline constexpr std::uint32_t kCashStatMichael = 0x0324C31Du;
inline constexpr std::uint32_t kCashStatFranklin = 0x44BD6982u;
inline constexpr std::uint32_t kCashStatTrevor = 0x8D75047Du;

struct PlayerState {
    bool control = true;
    int lastControlFlags = 0;
    bool hudShown = true;
    bool radarShown = true;
    bool loadingPromptShown = false;  // the busy spinner at the bottom right
    std::map<std::uint32_t, int> stats{
        {kCashStatMichael, 250000}, {kCashStatFranklin, 250000}, {kCashStatTrevor, 250000}};
    // The game answers no statistic read (false, the out value left alone), as before the
    // character's statistics are loaded; the statistics keep their values and take writes.
    bool statReadsFail = false;
};

struct RoadNode {
    float x = 0, y = 0, z = 0;
    float heading = 0;
};

// A road-node query finds nothing farther than this from the point asked about.
inline constexpr float kRoadNodeSearchRadius = 300.0f;

}  // namespace sim
