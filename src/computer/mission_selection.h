// What the business app chose for the mission it starts: the sale area of the sell mission.
#pragma once

#include <cstdint>

namespace bm {

struct MissionSelection {
    // The sale area of the sell mission: 1 the first sale region, 0 the second.
    std::int32_t sellAreaFlag = 0;
};

MissionSelection& missionSelection();

}  // namespace bm
