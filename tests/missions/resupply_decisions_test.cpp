// The resupply missions' decisions, table by table: the wanted level each mission forces, when the
// minute in the zone is over, when the yard fills, and which courier the hunt handles in a frame.
#include <gtest/gtest.h>

#include <vector>

#include "missions/courier_hunt_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/resupply_steps.h"
#include "missions/wanted_zone_mission.h"

namespace {

TEST(ResupplyDecisions, ForcedWantedLevels) {
    struct Case {
        int current, atMost, raised, forced;
    };
    // The zone raises one or two stars to three; the package drop raises none or one to two.
    const std::vector<Case> cases = {
        {1, 2, 3, 3}, {2, 2, 3, 3}, {3, 2, 3, -1}, {4, 2, 3, -1},
        {0, 1, 2, 2}, {1, 1, 2, 2}, {2, 1, 2, -1}, {3, 1, 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bm::forcedWantedLevel(c.current, c.atMost, c.raised), c.forced)
            << c.current << " stars, at most " << c.atMost;
    }
}

TEST(ResupplyDecisions, ThresholdsAreStrict) {
    EXPECT_FALSE(bm::wantedHoldDone(59999));
    EXPECT_FALSE(bm::wantedHoldDone(60000));
    EXPECT_TRUE(bm::wantedHoldDone(60001));
    EXPECT_TRUE(bm::yardInReach(199.0f));
    EXPECT_FALSE(bm::yardInReach(200.0f));
}

TEST(ResupplyDecisions, NextDeadCourier) {
    using S = bm::CourierSighting;
    struct Case {
        std::vector<S> couriers;
        int handled;
    };
    const std::vector<Case> cases = {
        {{{11, 200}, {12, 200}, {13, 200}}, -1},  // all alive
        {{{11, 200}, {12, 0}, {13, 0}}, 1},       // two dead in one frame: the lower index first
        {{{0, 0}, {12, 200}, {13, 0}}, 2},        // one already dealt with (blip entry 0) is skipped
        {{{11, -40}, {12, 200}, {13, 200}}, 0},   // health below 0 counts as dead
        {{{0, 0}, {0, 0}, {0, 0}}, -1},           // every courier dealt with
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(bm::nextDeadCourier(cases[k].couriers), cases[k].handled) << "case " << k;
    }
}

}  // namespace
