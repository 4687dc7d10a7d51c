// The map from ScriptState numbers to the steps that own them.
#include "host/state_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Written by both handlers, so a test can tell which one ran and with what state; -1 means neither
// has run yet.
int lastRun = -1;
void handlerA(std::int32_t s) { lastRun = s; }
// The added 100 tells this handler's runs apart from handlerA's: state 12 leaves 112 here and 12
// there.
void handlerB(std::int32_t s) { lastRun = 100 + s; }

// Both range ends are inclusive, and the frame-end handler left out here reads back as null.
const bm::StateSteps kFirst = {"first", 1, 8, handlerA};
const bm::StateSteps kSecond = {"second", 10, 14, handlerB, handlerA};

TEST(StateTable, RangesMapToTheirOwnersAndNothingElse) {
    bm::StateTable table;
    table.add(kFirst);
    table.add(kSecond);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(1), &kFirst);
    EXPECT_EQ(table.step(8), &handlerA);
    EXPECT_EQ(table.frameEnd(8), nullptr);
    EXPECT_EQ(table.find(9), nullptr);
    EXPECT_EQ(table.step(9), nullptr);
    EXPECT_EQ(table.find(14), &kSecond);
    EXPECT_EQ(table.frameEnd(14), &handlerA);
    EXPECT_EQ(table.find(-1), nullptr);
    EXPECT_EQ(table.find(15), nullptr);
    // One past the highest registered state, 14, so the count includes the unowned states 0 and 9.
    EXPECT_EQ(table.size(), 15);
    table.step(12)(12);
    EXPECT_EQ(lastRun, 112);
}

TEST(StateTable, OverlapsAndBadRangesAreRefused) {
    bm::StateTable table;
    table.add(kSecond);
    // Shares only state 14 with kSecond. State 15 is free, so finding it unowned at the end shows
    // that a refused range is not entered in part.
    const bm::StateSteps overlap = {"overlap", 14, 15, handlerB};
    const bm::StateSteps negative = {"negative", -1, 2, handlerB};
    const bm::StateSteps reversed = {"reversed", 20, 19, handlerB};
    const bm::StateSteps empty = {"empty", 30, 31, nullptr};
    for (const bm::StateSteps* bad : {&overlap, &negative, &reversed, &empty}) {
        EXPECT_THROW(table.add(*bad), std::logic_error) << bad->name;
    }
    EXPECT_EQ(table.find(15), nullptr) << "a refused range leaves nothing behind";
}

}  // namespace
