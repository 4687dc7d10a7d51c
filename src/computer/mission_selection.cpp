#include "computer/mission_selection.h"

#include <array>

#include "host/script_state.h"
#include "host/vector3.h"

namespace bm {
namespace {

constexpr std::array<std::int32_t, 6> kResupplyMissions = {state::kWantedZoneStart,     state::kGuardedYardStart,
                                                           state::kCourierHuntStart,    state::kTruckHeistStart,
                                                           state::kGuardedCarrierStart, state::kGangBrawlStart};

}  // namespace

MissionSelection& missionSelection() {
    static MissionSelection selection;
    return selection;
}

void resetMissionSelection() { missionSelection() = MissionSelection{}; }

std::int32_t pickResupplyMission() {
    const std::int32_t index = randomInt(static_cast<std::uint32_t>(kResupplyMissions.size() - 1));
    return kResupplyMissions[static_cast<std::size_t>(index)];
}

std::int32_t pickSellMission(std::int32_t area) {
    missionSelection().sellAreaFlag = area;
    return state::kSellStart;
}

}  // namespace bm
