// Game-timer based timers and the named-timer registry.
#include "host/timer.h"

#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace {

class Timers : public SimTest {};

TEST_F(Timers, ElapsedCountsGameTimeSinceTheStart) {
    bm::Timer t;
    bm::startTimer(t);
    EXPECT_EQ(t.start, session.time());
    EXPECT_EQ(bm::elapsed(t), 0);
    session.runFrames(10);
    EXPECT_EQ(bm::elapsed(t), 160);
    bm::startTimer(t);
    EXPECT_EQ(bm::elapsed(t), 0);
}

TEST_F(Timers, NamedTimersAreRegisteredOncePerIdAndNeverForMinusOne) {
    auto& entries = bm::namedTimers().entries;
    const bm::Timer fiveAtStart = bm::namedTimerRestart(5);
    session.runFrames(5);
    bm::namedTimerRestart(140);
    EXPECT_EQ(bm::namedTimer(5).start, fiveAtStart.start);  // read without restarting
    session.runFrames(5);
    const bm::Timer fiveAgain = bm::namedTimerRestart(5);  // restart, no second entry
    EXPECT_EQ(fiveAgain.start, session.time());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 5);
    EXPECT_EQ(entries[0].timer.start, session.time());
    EXPECT_EQ(entries[1].id, 140);

    // An unknown id, and -1, give a timer started now that stays unregistered.
    EXPECT_EQ(bm::elapsed(bm::namedTimer(200)), 0);
    EXPECT_EQ(bm::namedTimerRestart(-1).start, session.time());
    EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
