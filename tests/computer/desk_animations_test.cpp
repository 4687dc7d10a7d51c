// The desk scenes at the office chair: clips, the phase each waits for, and how each ends; and
// the seated state's controls.
#include "computer/desk_animations.h"

#include <gtest/gtest.h>

#include <bit>

#include "premises/premises_entry.h"
#include "premises/premises_fixture.h"
#include "world/frontend.h"
#include "world/sync_scenes.h"

namespace n = bm::native;

namespace {

// Plays the office chair scenes in the simulated world and checks which clips run, at which phase
// each wait ends and what happens to the player's tasks. The fixture walks the player to the
// prompt and sits him down, and each test goes on from that seated state: standing up, turning to
// the computer or turning back from it. Results are read in two ways, from the scene the player is
// in now and from the log of native calls.
class DeskTest : public PremisesTest {
protected:
    void sitAtTheDesk() {
        enterOwnedSite();
        standAt(bmtest::kComputerPrompt);
        session.runFrames(1);
        // The prompt has to be on screen before the key is pressed, so a failure here points to
        // the position or the prompt rather than to the scene.
        ASSERT_EQ(helpLabels(), (std::vector<std::uint32_t>{0xA6C330A5u}));
        press(51);
        ASSERT_TRUE(runUntilState(bm::state::kAtDesk, 600));
    }

    // The player's scene: its clip, and its phase and rate as the scene last reported them.
    const sim::SceneMember* playerScene(const sim::SyncScene** scene = nullptr) const {
        int id = 0;
        const sim::SceneMember* m = sim::sceneMemberOf(sim::world().playerPed, &id);
        // When the player is in no scene, both the result and the caller's scene pointer become
        // null.
        if (scene) *scene = m ? sim::findScene(id) : nullptr;
        return m;
    }
};

TEST_F(DeskTest, SittingDownHoldsTheSeatAndStandingUpReleasesThePlayer) {
    sitAtTheDesk();
    const sim::SyncScene* scene = nullptr;
    const sim::SceneMember* member = playerScene(&scene);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->dictionary, "anim@amb@office@boss@male@");
    EXPECT_EQ(member->clip, "enter");
    // Rate 0 freezes the scene at its current phase, which keeps the player in the pose instead of
    // letting the clip run out.
    EXPECT_FLOAT_EQ(scene->rate, 0.0f);
    EXPECT_GE(scene->phase, 0.98);
    EXPECT_LT(scene->phase, 0.99);  // the seat is held as soon as 98 percent is reached
    EXPECT_FLOAT_EQ(scene->position.x, 1087.5968f);
    EXPECT_FLOAT_EQ(scene->rotation.z, -133.9995f);
    std::vector<std::string> chairClips;
    for (const sim::SceneMember& m : scene->members) {
        if (!m.isPed) chairClips.push_back(m.clip);
    }
    EXPECT_EQ(chairClips, (std::vector<std::string>{"enter_chair"}));
    // Other calls may come in between; only the order counts. Tasks are cleared before the scene
    // task is given, because clearing them afterwards would take the player out of the scene
    // again.
    EXPECT_TRUE(session.calls().hasSubsequence({n::GET_ENTITY_COORDS, n::GET_ENTITY_ROTATION,
                                                n::CREATE_SYNCHRONIZED_SCENE, n::CLEAR_PED_TASKS_IMMEDIATELY,
                                                n::TASK_SYNCHRONIZED_SCENE, n::PLAY_SYNCHRONIZED_ENTITY_ANIM,
                                                n::GET_SYNCHRONIZED_SCENE_PHASE, n::SET_SYNCHRONIZED_SCENE_RATE}));

    // Seated: the held pose stays, the help shows.
    session.runFor(2000);
    EXPECT_EQ(helpLabels(), (std::vector<std::uint32_t>{0x60B4288Au}));
    EXPECT_EQ(playerScene()->clip, "enter");

    // Leaves the clips of sitting down out of the list collected below.
    const std::size_t from = session.calls().size();
    press(225);
    ASSERT_TRUE(runUntilState(bm::state::kInside, 600));
    EXPECT_EQ(playerScene(), nullptr) << "standing up clears the player's tasks";
    std::vector<std::string> clips;
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        const sim::Call c = session.calls().at(k);
        // The clip name is argument 3 of the player's task but argument 2 of the chair's animation
        // call. Both go into one list, so the check below also fixes their order: player first,
        // then chair.
        if (c.hash() == n::TASK_SYNCHRONIZED_SCENE) clips.push_back(c.text(3));
        if (c.hash() == n::PLAY_SYNCHRONIZED_ENTITY_ANIM) clips.push_back(c.text(2));
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"exit", "exit_chair"}));
    // Every chair clip's last slot is the mover blend-in the game's scripts pass, 1000.0f.
    for (const sim::Call& c : session.calls().find(n::PLAY_SYNCHRONIZED_ENTITY_ANIM))
        EXPECT_EQ(static_cast<std::uint32_t>(c.slot(7)), 0x447A0000u) << c.text(2);
    const auto phases = session.calls().find(n::GET_SYNCHRONIZED_SCENE_PHASE);
    float last = 0;
    for (const sim::Call& c : phases) {
        // The native returns a float in the low 32 bits of its result slot, so the bits are
        // reinterpreted, not converted. The loop ends with the latest phase read while standing
        // up; with no such read, last stays 0 and the check fails.
        if (c.index() >= from) last = std::bit_cast<float>(static_cast<std::uint32_t>(c.result()[0]));
    }
    EXPECT_GE(last, 0.99f);
}

TEST_F(DeskTest, TurningToTheComputerStopsAtSeventyPercent) {
    sitAtTheDesk();
    press(201);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kAtDesk) << "the turn blocks the frame";
    ASSERT_TRUE(runUntilState(bm::state::kInApp, 600));
    const sim::SyncScene* scene = nullptr;
    ASSERT_EQ(playerScene(&scene)->clip, "computer_enter");
    EXPECT_GE(scene->phase, 0.7);
    // The upper bound shows that the wait ends on the first frames past 70 percent. A wait for the
    // 98 percent used when sitting down would fail here.
    EXPECT_LT(scene->phase, 0.72);
    EXPECT_FLOAT_EQ(scene->rate, 0.0f);
    EXPECT_TRUE(sim::frontendState().audioFlags.at("LoadMPData"));
}

TEST_F(DeskTest, TurningFromTheComputerKeepsThePauseMenuShutAndDoesNotClearTasks) {
    sitAtTheDesk();
    const std::size_t from = session.calls().size();
    const int frameBefore = session.frame();
    // The call blocks and runs frames itself until the turn is done, so the scene can be inspected
    // as soon as it returns.
    bm::turnFromComputer(bm::premises().deskChair);  // called as the app closes
    const sim::SyncScene* scene = nullptr;
    ASSERT_EQ(playerScene(&scene)->clip, "computer_exit");
    EXPECT_GE(scene->phase, 0.98);
    EXPECT_FLOAT_EQ(scene->rate, 0.0f);
    std::size_t disabled = 0, cleared = 0;
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        // Each comparison adds 0 or 1, so the two sums count the matching calls.
        disabled += session.calls().at(k).hash() == n::DISABLE_FRONTEND_THIS_FRAME;
        cleared += session.calls().at(k).hash() == n::CLEAR_PED_TASKS_IMMEDIATELY;
    }
    EXPECT_EQ(cleared, 0u);
    EXPECT_GT(disabled, 50u);  // once in every waiting frame of the 2 s turn
    // Up to two frames may pass without the call: a turn of 120 frames needs at least 118 of them.
    EXPECT_GE(static_cast<int>(disabled), session.frame() - frameBefore - 2);
}

}  // namespace
