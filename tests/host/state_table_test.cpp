// The map from ScriptState numbers to their handlers.
#include "host/state_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int lastRun = -1;
void handlerA(std::int32_t s) { lastRun = s; }
void handlerB(std::int32_t s) { lastRun = 100 + s; }

TEST(StateTable, RangesMapToTheirHandlersAndNothingElse) {
    bm::StateTable table;
    table.add(1, 8, handlerA);
    table.add(10, 14, handlerB);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(1), &handlerA);
    EXPECT_EQ(table.find(8), &handlerA);
    EXPECT_EQ(table.find(9), nullptr);
    EXPECT_EQ(table.find(14), &handlerB);
    EXPECT_EQ(table.find(-1), nullptr);
    EXPECT_EQ(table.find(61), nullptr);
    table.find(12)(12);
    EXPECT_EQ(lastRun, 112);
}

TEST(StateTable, OverlapsAndRangesOutsideTheNumberingAreRefused) {
    bm::StateTable table;
    table.add(10, 14, handlerA);
    EXPECT_THROW(table.add(14, 15, handlerB), std::logic_error);
    EXPECT_THROW(table.add(55, 61, handlerB), std::logic_error);
    EXPECT_THROW(table.add(-1, 2, handlerB), std::logic_error);
    EXPECT_THROW(table.add(20, 19, handlerB), std::logic_error);
}

}  // namespace
