// The DLL entry, the start-up of the script main and the order of one loop iteration.
#include "app/script_main.h"

#include <gtest/gtest.h>

#include "app/dll_entry.h"
#include "host/script_state.h"
#include "script_host/host.h"
#include "sim_fixture.h"
#include "world/world_reset.h"

namespace {

namespace n = bm::native;

TEST(DllEntry, AttachRegistersDetachUnregistersAlwaysTrue) {
    int module = 0;
    EXPECT_EQ(bm::dllEntry(&module, 2), 1);  // thread attach: nothing
    EXPECT_FALSE(sim::scriptRegistered());
    EXPECT_EQ(bm::dllEntry(&module, bm::kProcessAttach), 1);
    EXPECT_TRUE(sim::scriptRegistered());
    EXPECT_EQ(sim::registeredModule(), &module);
    EXPECT_EQ(bm::dllEntry(&module, 3), 1);  // thread detach: nothing
    EXPECT_TRUE(sim::scriptRegistered());
    EXPECT_EQ(bm::dllEntry(&module, bm::kProcessDetach), 1);
    EXPECT_FALSE(sim::scriptRegistered());
}

class ScriptLoop : public SimTest {
protected:
    void invokeFadeOut() { session.world().fade = sim::Fade{true, session.time()}; }
};

TEST_F(ScriptLoop, StartsWithThePauseCallAndYieldsEveryFrame) {
    session.start();
    session.runFrames(30);
    ASSERT_GE(session.calls().size(), 1u);
    const sim::Call first = session.calls().at(0);
    EXPECT_EQ(first.hash(), n::SET_THIS_SCRIPT_CAN_BE_PAUSED);
    EXPECT_EQ(first.slot(0), 0u);
    EXPECT_EQ(first.frame(), 0);
    EXPECT_EQ(session.calls().count(n::SET_THIS_SCRIPT_CAN_BE_PAUSED), 1u);
    // One frame update a frame: the player is read once per frame.
    EXPECT_EQ(session.calls().count(n::PLAYER_PED_ID), 30u);
    for (const sim::Call& c : session.calls().find(n::GET_ENTITY_COORDS)) EXPECT_EQ(c.slot(1), 1u);
}

TEST_F(ScriptLoop, OneIterationRunsItsStepsInOrder) {
    session.world().doors.push_back(sim::Door{0x3B31D040u, {-565.1712f, 276.6259f, 83.2863f}, 1, 0});
    bm::runtime().doorLocks.push_back(bm::DoorLock{0x3B31D040u, {-565.1712f, 276.6259f, 83.2863f}, 0, 0.0f});
    bm::armFailureNotice(0x1234u);
    session.start();
    session.runFrames(3);
    const auto frame = session.calls().inFrame(2);
    std::vector<std::uint64_t> hashes;
    for (const auto& c : frame) hashes.push_back(c.hash());
    // Door locks, failure notice, save timer (the timer asked once in the frame), then the frame
    // update reading the player and, with nothing owned, the site purchase step (a marker at the
    // first door).
    const std::vector<std::uint64_t> expected = {n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE,
                                                 n::IS_SCREEN_FADED_OUT,
                                                 n::IS_SCREEN_FADING_OUT,
                                                 n::GET_GAME_TIMER,
                                                 n::BEGIN_TEXT_COMMAND_DISPLAY_HELP,
                                                 n::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY,
                                                 n::END_TEXT_COMMAND_DISPLAY_HELP,
                                                 n::PLAYER_PED_ID,
                                                 n::GET_ENTITY_COORDS,
                                                 n::DRAW_MARKER};
    ASSERT_GE(hashes.size(), expected.size());
    hashes.resize(expected.size());
    EXPECT_EQ(hashes, expected);
}

TEST_F(ScriptLoop, DoorLocksAreEnforcedOnlyWhenTheStateDiffers) {
    // The building door the world starts with, found unlocked.
    ASSERT_EQ(session.world().doors.size(), 1u);
    session.world().doors[0].locked = 0;
    session.start();
    session.runFrames(5);
    // An empty list costs nothing.
    EXPECT_EQ(session.calls().count(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE), 0u);

    bm::runtime().doorLocks.push_back(bm::DoorLock{0x3B31D040u, {-565.1712f, 276.6259f, 83.2863f}, 0, 0.0f});
    session.runFrames(5);
    EXPECT_EQ(session.calls().count(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE), 5u);
    EXPECT_EQ(session.calls().count(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE), 0u);  // already unlocked

    // Someone locks the door: the next frame opens it again with the record's values, once.
    session.world().doors[0].locked = 1;
    bm::runtime().doorLocks[0].openRatio = 0.5f;
    session.runFrames(5);
    const auto sets = session.calls().find(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].slot(0), 0x3B31D040u);
    EXPECT_FLOAT_EQ(sets[0].f(1), -565.1712f);
    EXPECT_FLOAT_EQ(sets[0].f(2), 276.6259f);
    EXPECT_FLOAT_EQ(sets[0].f(3), 83.2863f);
    EXPECT_EQ(sets[0].slot(4), 0u);
    EXPECT_FLOAT_EQ(sets[0].f(5), 0.5f);
    EXPECT_EQ(sets[0].slot(6), 0u);
    EXPECT_EQ(session.world().doors[0].locked, 0);
    // The query's out lock starts at 0 and the out ratio is passed as an address.
    const auto query = session.calls().last(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE);
    EXPECT_NE(query->slot(4), 0u);
    EXPECT_NE(query->slot(5), 0u);
}

TEST_F(ScriptLoop, FailureNoticeStaysFiveSecondsAfterTheScreenStopsBeingDark) {
    constexpr std::uint32_t kLabel = 0xE8BA8ABBu;
    sim::addLabel("probe", "unused");
    session.start();
    session.runFrames(1);
    invokeFadeOut();
    bm::armFailureNotice(kLabel);
    auto helpShown = [&] {
        const auto& help = session.lastScreen().helpTexts;
        return !help.empty() && help.back().components.size() == 1 && help.back().components[0].labelHash == kLabel;
    };
    // Dark for 3 s: the notice shows the whole time and its 5 s have not begun.
    session.runFor(3000);
    EXPECT_TRUE(helpShown());
    // The screen fades in over 1 s; the 5 s count from when it stopped being dark.
    session.world().fade = sim::Fade{false, session.time() + 1000};
    const std::int32_t fadeInStarted = session.time();
    session.runUntil([&] { return !helpShown(); }, 1000);
    const std::int32_t gone = session.time();
    EXPECT_GE(gone - fadeInStarted, 5000);
    EXPECT_LE(gone - fadeInStarted, 5000 + 2 * 16);
    EXPECT_FALSE(bm::runtime().failureNotice.armed);
    session.runFrames(5);
    EXPECT_FALSE(helpShown());
}

// The script hook runs the script main again as the game reloads. The new run plays as a first
// start does: nothing of the run before carries over, neither its lists (the sites it built,
// whose blips it made) nor what it was showing.
TEST_F(ScriptLoop, AMainTheHostStartsAgainStartsAfresh) {
    constexpr std::uint32_t kNotice = 0xE8BA8ABBu;
    session.start();
    session.runFrames(10);
    ASSERT_EQ(session.calls().count(n::ADD_BLIP_FOR_COORD), 4u);  // the four sites for sale
    bm::armFailureNotice(kNotice);
    session.runFrames(2);
    ASSERT_FALSE(session.lastScreen().helpTexts.empty());

    // The game reloads: its world starts over, and the host runs the script main once more.
    sim::hostEnd();
    sim::resetWorld();
    sim::hostStart();
    const int restart = sim::currentFrame();
    session.runFrames(10);

    const auto since = [&](std::uint64_t hash) {
        std::size_t calls = 0;
        for (const sim::Call& c : session.calls().find(hash)) calls += c.frame() >= restart ? 1 : 0;
        return calls;
    };
    EXPECT_EQ(since(n::SET_THIS_SCRIPT_CAN_BE_PAUSED), 1u);
    EXPECT_EQ(since(n::ADD_BLIP_FOR_COORD), 4u);
    EXPECT_EQ(since(n::PLAYER_PED_ID), 10u);  // asked anew in each frame of the new run
    for (const auto& help : session.lastScreen().helpTexts) {
        for (const auto& component : help.components) EXPECT_NE(component.labelHash, kNotice);
    }
    // The new run's log starts afresh; the run before's is kept, ended. The new run's writer moves
    // it aside in the background: the test waits for it as for any log it reads.
    bm::flushLog();
    const std::string before = session.readFile(bm::kPreviousLogFileName).value_or("");
    EXPECT_NE(before.find("Session ended"), std::string::npos);
}

}  // namespace
