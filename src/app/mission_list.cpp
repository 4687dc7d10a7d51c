/*
 * Turns choices from the business app, conversation numbers and script states into missions by
 * walking one fixed list of definitions. The choices are answered with a mission's first state,
 * which the caller stores as the script state. The lookup from a state goes through the state
 * table, so buildStateTable must have run first.
 */
#include "app/mission_list.h"

#include <algorithm>
#include <array>

#include "computer/mission_selection.h"
#include "host/random.h"
#include "host/script_state.h"
#include "host/vector3.h"
#include "missions/courier_hunt_mission.h"
#include "missions/gang_brawl_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/sell_mission.h"
#include "missions/setup_mission.h"
#include "missions/truck_heist_mission.h"
#include "missions/wanted_zone_mission.h"

namespace bm {
namespace {

// A new mission is its own file, its include above and one line here.
constexpr const MissionDefinition* kMissions[] = {
    &kSetUpMission,      &kWantedZoneMission,     &kGuardedYardMission, &kCourierHuntMission,
    &kTruckHeistMission, &kGuardedCarrierMission, &kGangBrawlMission,   &kSellMission,
};

// The first match in list order wins. Callers read through the result without a check, so the list
// must keep a set-up and a sell entry.
const MissionDefinition* firstOfKind(MissionKind kind) {
    for (const MissionDefinition* m : kMissions) {
        if (m->kind == kind) return m;
    }
    return nullptr;
}

}  // namespace

std::span<const MissionDefinition* const> missionDefinitions() { return kMissions; }

const MissionDefinition* missionAt(std::int32_t state) {
    const StateSteps* owner = stateTable().find(state);
    if (owner == nullptr) return nullptr;
    for (const MissionDefinition* m : kMissions) {
        // Matched by address, not content: the table has to hand back the definition's own states
        // member, as a copy would match no mission.
        if (&m->states == owner) return m;
    }
    return nullptr;
}

std::int32_t pickResupplyMission() {
    std::array<const MissionDefinition*, std::size(kMissions)> resupplies{};
    std::uint32_t count = 0;
    for (const MissionDefinition* m : kMissions) {
        if (m->kind == MissionKind::kResupply) resupplies[count++] = m;
    }
    // The bound is the last filled slot: with three resupply missions it is 2. The slots after it
    // stay null.
    const std::int32_t index = randomInt(count - 1);
    return resupplies[static_cast<std::size_t>(index)]->states.first;
}

std::int32_t pickSellMission(std::int32_t area) {
    missionSelection().sellAreaFlag = area;
    return firstOfKind(MissionKind::kSell)->states.first;
}

std::int32_t setUpMissionStart() { return firstOfKind(MissionKind::kSetUp)->states.first; }

CallResultHandler callHandlerFor(std::int32_t conversation) {
    for (const MissionDefinition* m : kMissions) {
        // A number of 0 or more names the one conversation to match; below 0 the mission's whole
        // conversation list is searched.
        const bool opens = m->opening.conversation >= 0
                               ? m->opening.conversation == conversation
                               : std::ranges::any_of(m->conversations, [conversation](const NumberedConversation& c) {
                                     return c.number == conversation;
                                 });
        if (opens) return missionCallHandler(conversation);
    }
    return {};
}

}  // namespace bm
