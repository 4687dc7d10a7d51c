// Choosing the mission the business app starts: a resupply mission drawn at random among six,
// or the sell mission in the sale area the player picked.
#pragma once

#include <cstdint>

namespace bm {

struct MissionSelection {
    // The sale area of the sell mission: 1 the first sale region, 0 the second.
    std::int32_t sellAreaFlag = 0;
};

MissionSelection& missionSelection();
void resetMissionSelection();

// The start state of one of the six resupply missions, each with the same chance.
std::int32_t pickResupplyMission();
// Notes the sale area and returns the start state of the sell mission.
std::int32_t pickSellMission(std::int32_t area);

}  // namespace bm
