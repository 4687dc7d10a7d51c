// The spine's list of missions: the state table it builds, and the missions the business app
// starts from it.
#include "app/mission_list.h"

#include <gtest/gtest.h>

#include <set>

#include "computer/mission_selection.h"
#include "host/script_state.h"
#include "missions/courier_hunt_mission.h"
#include "missions/gang_brawl_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/sell_mission.h"
#include "missions/setup_mission.h"
#include "missions/truck_heist_mission.h"
#include "missions/wanted_zone_mission.h"
#include "sim_fixture.h"

namespace {

class MissionListTest : public SimTest {};

// The draw lands on every resupply mission of the list, the six shipped ones among them, and on
// nothing else.
TEST_F(MissionListTest, ResupplyDrawsEachOfTheResupplyMissionsAndNothingElse) {
    std::set<std::int32_t> resupplies;
    for (const bm::MissionDefinition* m : bm::missionDefinitions()) {
        if (m->kind == bm::MissionKind::kResupply) resupplies.insert(m->states.first);
    }
    const std::int32_t shippedResupplies[] = {bm::wanted_zone_state::kCall,     bm::guarded_yard_state::kCall,
                                              bm::courier_hunt_state::kCall,    bm::truck_heist_state::kCall,
                                              bm::guarded_carrier_state::kCall, bm::gang_brawl_state::kCall};
    for (const std::int32_t shipped : shippedResupplies) {
        EXPECT_EQ(resupplies.count(shipped), 1u) << shipped;
    }
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < 100 * resupplies.size(); ++i) seen.insert(bm::pickResupplyMission());
    EXPECT_EQ(seen, resupplies);
}

TEST_F(MissionListTest, TheSaleNotesItsArea) {
    EXPECT_EQ(bm::pickSellMission(1), bm::sale_state::kCall);
    EXPECT_EQ(bm::missionSelection().sellAreaFlag, 1);
    EXPECT_EQ(bm::pickSellMission(0), bm::sale_state::kCall);
    EXPECT_EQ(bm::missionSelection().sellAreaFlag, 0);
    EXPECT_EQ(bm::setUpMissionStart(), bm::setup_state::kCall);
}

// Saved scenario files name states by number: the missions follow each other without a gap from
// the desk's state on, each owning its whole range, and each state knows its mission.
TEST_F(MissionListTest, EveryStateFromTheDeskOnHasOneOwner) {
    const bm::StateTable& table = bm::stateTable();
    std::int32_t next = bm::state::kInApp + 1;
    for (const bm::MissionDefinition* m : bm::missionDefinitions()) {
        EXPECT_EQ(m->states.first, next) << m->states.name;
        for (std::int32_t s = m->states.first; s <= m->states.last; ++s) {
            EXPECT_EQ(table.find(s), &m->states) << s;
            EXPECT_EQ(bm::missionAt(s), m) << s;
        }
        next = m->states.last + 1;
    }
    EXPECT_EQ(table.size(), next);
    for (std::int32_t s = bm::state::kOutside; s <= bm::state::kInApp; ++s) EXPECT_EQ(bm::missionAt(s), nullptr) << s;
    EXPECT_EQ(table.find(bm::state::kOutside), nullptr);
}

// The mission flow runs a resupply mission's own steps by their place in its table: one step for
// each state after the opening, in state order, up to its last state, so no state runs another's
// step and none is left without one.
TEST_F(MissionListTest, EveryStateAfterAResupplyOpeningHasItsOwnStep) {
    for (const bm::MissionDefinition* m : bm::missionDefinitions()) {
        if (m->kind != bm::MissionKind::kResupply) continue;
        const std::int32_t afterOpening = m->states.first + bm::kMissionOpeningStates;
        ASSERT_EQ(static_cast<std::int32_t>(m->steps.size()), m->states.last - afterOpening + 1) << m->states.name;
        for (std::size_t k = 0; k < m->steps.size(); ++k) {
            EXPECT_EQ(m->steps[k].state, afterOpening + static_cast<std::int32_t>(k))
                << m->states.name << " step " << k;
            EXPECT_NE(m->steps[k].run, nullptr) << m->states.name << " step " << k;
        }
    }
}

}  // namespace
