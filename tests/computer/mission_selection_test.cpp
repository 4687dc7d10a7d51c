// The mission the business app starts: one of the six resupply missions, or the sell mission in
// the chosen sale area.
#include "computer/mission_selection.h"

#include <gtest/gtest.h>

#include <set>

#include "sim_fixture.h"

namespace {

class MissionSelectionTest : public SimTest {};

TEST_F(MissionSelectionTest, ResupplyDrawsEachOfTheSixAndNothingElse) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 300; ++i) seen.insert(bm::pickResupplyMission());
    EXPECT_EQ(seen, (std::set<std::int32_t>{15, 20, 25, 32, 38, 45}));
}

TEST_F(MissionSelectionTest, TheSaleNotesItsArea) {
    EXPECT_EQ(bm::pickSellMission(1), 53);
    EXPECT_EQ(bm::missionSelection().sellAreaFlag, 1);
    EXPECT_EQ(bm::pickSellMission(0), 53);
    EXPECT_EQ(bm::missionSelection().sellAreaFlag, 0);
}

}  // namespace
