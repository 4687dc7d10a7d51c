// Missions played one after the other: a mission that ends in the frame it asked for its guards'
// own clean-up ranges leaves nothing of that to the next one, whose guards all stay at their
// posts (a guard hidden until the player comes close has a clean-up range of 0).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "business/business_state.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/mission_record.h"
#include "missions/truck_heist_mission.h"
#include "resupply_fixture.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kYardGuard = 0x4117D39Bu;
constexpr std::uint32_t kCarrierGuard = 0xC05E1399u;

// The truck heist, lot 0, failed in the first frame of the drive home by a wreck.
const std::string kFailedTruckHeist = bmtest::toTheMission("3 0 0 0 0 0 0 0", bm::truck_heist_state::kCall) +
                                      "road 150 250 112 0\n"
                                      "move 139.67908 200 112.15514\n"
                                      "wait until state 36 within 300 frames\n"
                                      "move 147.5 322 112\n"
                                      "enter vehicle nearest\n"
                                      "wait until state 37 within 300 frames\n"
                                      "damage vehicle wreck\n"
                                      "wait until state 0 within 60 frames\n"
                                      "leave vehicle\n"
                                      "wait 1 frames\n";

// The guarded carrier at site 1 (11 guards, the fourth carries the package), delivered on foot at
// the door: the delivery frame also asks for the own ranges.
const std::string kDeliveredCarrier = bmtest::toTheMission("4 1 3", bm::guarded_carrier_state::kCall) +
                                      "move -1225.6934 -760 40.35752\n"
                                      "wait until state 42 within 300 frames\n"
                                      "wait 1 frames\n"
                                      "kill ped index 3\n"
                                      "wait until state 43 within 3 frames\n"
                                      "collect\n"
                                      "wait until state 44 within 3 frames\n"
                                      "wait 2 frames\n"
                                      "move -1462.9211 -381.63074 38.85472\n"
                                      "wait until state 7 within 300 frames\n"
                                      "wait until control within 600 frames\n";

// The guarded yard 0, filled once the player is within 200 m; its eight guards kept a few frames.
const std::string kGuardedYard = "label 0x5546AADC Steal the supplies at ~a~.\n" +
                                 bmtest::toTheTitleCard("1 0", bm::guarded_yard_state::kCall) +
                                 "wait until state 23 within 1000 frames\n"
                                 "move 488.56744 -1310.899 24.782984\n"
                                 "wait until state 24 within 100 frames\n"
                                 "wait 3 frames\n"
                                 "expect mission entities 8 of 0x4117D39B\n";

// The guarded carrier at site 1, filled within 140 m; all eleven guards kept a few frames.
const std::string kGuardedCarrier = bmtest::toTheMission("4 1 3", bm::guarded_carrier_state::kCall) +
                                    "move -1225.6934 -760 40.35752\n"
                                    "wait until state 42 within 300 frames\n"
                                    "wait 3 frames\n"
                                    "expect mission entities 11 of 0xC05E1399\n";

struct BackToBack {
    const char* name;
    const std::string* first;
    const std::string* second;
    std::uint32_t guard;
    int guards;
};

void PrintTo(const BackToBack& c, std::ostream* os) { *os << c.name; }

const BackToBack kPairs[] = {
    {"FailedTruckHeistThenTheYard", &kFailedTruckHeist, &kGuardedYard, kYardGuard, 8},
    {"DeliveredCarrierThenTheYard", &kDeliveredCarrier, &kGuardedYard, kYardGuard, 8},
    {"FailedTruckHeistThenTheCarrier", &kFailedTruckHeist, &kGuardedCarrier, kCarrierGuard, 11},
};

class MissionsBackToBack : public ResupplyMissionTest, public ::testing::WithParamInterface<BackToBack> {};

TEST_P(MissionsBackToBack, TheSecondMissionKeepsAllItsGuards) {
    const BackToBack& c = GetParam();
    startOwned(10);
    ASSERT_TRUE(play(*c.first + bmtest::kNothingLeft)) << err.str();
    ASSERT_TRUE(play(*c.second)) << err.str();
    int atPost = 0;
    for (const auto& [handle, e] : sim::world().entities) {
        atPost += e.model == c.guard && e.missionEntity && e.position.x != 9999.0f;
    }
    EXPECT_EQ(atPost, c.guards);
    for (const auto& guard : bm::mission().entities.peds) EXPECT_FALSE(guard.released);
    if (c.guard == kCarrierGuard) {
        // The unmarked carrier is among them: its package can still be won.
        ASSERT_TRUE(play("kill ped index 3\nwait until state 43 within 3 frames\nwait 1 frames\nexpect pickups 1\n"))
            << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, MissionsBackToBack, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<BackToBack>& info) { return info.param.name; });

}  // namespace
