// The app's frame: drawing, the controls kept off it, the mouse, the pause menu; and a movie that
// never loads.
#include <gtest/gtest.h>

#include <climits>

#include "business_app_fixture.h"
#include "premises/interior.h"
#include "script_host/host.h"
#include "world/frontend.h"
#include "world/movies.h"
#include "world/screen_settings.h"

namespace {

namespace n = bm::native;

// Runs the app for whole frames in a simulated session and checks it against the log of native
// calls, the movie's own log of method calls and the simulated game's state. The usual order is to
// load a save, open the app at the desk, change one condition and run a known number of frames.
// One test fixes the full call list of a frame, so a call added to, dropped from or moved within
// the app's update fails there.
class BusinessAppFrame : public BusinessAppTest {
protected:
    // The calls of the app in the frame that ran last: from its pause-menu test to the end of the
    // frame (the app runs last in the frame update).
    std::vector<sim::Call> appCallsOfLastFrame() const {
        // After runFrames the counter stands at the frame to come, so the one that just ran is one
        // less.
        std::vector<sim::Call> calls = session.calls().inFrame(session.frame() - 1);
        auto it = std::find_if(calls.begin(), calls.end(),
                               [](const sim::Call& c) { return c.hash() == n::IS_PAUSE_MENU_ACTIVE; });
        // If the frame holds no pause-menu test the result is empty, and the list comparisons fail
        // on it.
        return std::vector<sim::Call>(it, calls.end());
    }
    static std::vector<std::uint64_t> hashes(const std::vector<sim::Call>& calls) {
        std::vector<std::uint64_t> out;
        for (const sim::Call& c : calls) out.push_back(c.hash());
        return out;
    }
};

TEST_F(BusinessAppFrame, EachFrameDrawsTheMovieAndKeepsTheGameOffIt) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    openAppAtDesk();
    session.runFrames(1);
    const std::vector<sim::Call> calls = appCallsOfLastFrame();
    // The player's ped was asked at the start of the frame; it is not asked again.
    std::vector<std::uint64_t> expected = {n::IS_PAUSE_MENU_ACTIVE,      n::FORCE_ALL_HEADING_VALUES_TO_ALIGN,
                                           n::SET_SCRIPT_GFX_DRAW_ORDER, n::DRAW_SCALEFORM_MOVIE_FULLSCREEN,
                                           n::SET_RANDOM_SEED,           n::SET_SCRIPT_GFX_DRAW_BEHIND_PAUSEMENU};
    expected.insert(expected.end(), 10, n::DISABLE_CONTROL_ACTION);
    expected.insert(expected.end(), {n::DISABLE_FRONTEND_THIS_FRAME, n::SUPPRESS_FRONTEND_RENDERING_THIS_FRAME,
                                     n::HIDE_HUD_AND_RADAR_THIS_FRAME, n::IS_CONTROL_PRESSED, n::IS_CONTROL_PRESSED,
                                     n::IS_USING_KEYBOARD_AND_MOUSE, n::ENABLE_CONTROL_ACTION, n::ENABLE_CONTROL_ACTION,
                                     n::IS_CONTROL_JUST_PRESSED, n::IS_CONTROL_JUST_PRESSED});
    ASSERT_EQ(hashes(calls), expected);

    EXPECT_EQ(calls[1].i(0), session.world().playerPed);
    EXPECT_EQ(calls[2].i(0), 1);
    const int movieArgs[] = {movieHandle(), 255, 255, 255, 255, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(calls[3].i(k), movieArgs[k]);
    EXPECT_EQ(calls[4].i(0), 4);
    EXPECT_EQ(calls[5].i(0), 1);
    const int disabled[] = {37, 27, 19, 45, 24, 45, 270, 271, 272, 273};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(calls[6 + k].i(0), 2);
        EXPECT_EQ(calls[6 + k].i(1), disabled[k]);
        EXPECT_EQ(calls[6 + k].i(2), 0);
    }
    EXPECT_EQ(calls[19].i(0), 0);
    EXPECT_EQ(calls[19].i(1), 199);
    EXPECT_EQ(calls[20].i(0), 0);
    EXPECT_EQ(calls[20].i(1), 200);
    EXPECT_EQ(calls[21].i(0), 0);
    for (int k = 0; k < 2; ++k) {
        const int accept = k == 0 ? 201 : 237;
        EXPECT_EQ(calls[22 + k].i(0), 2);
        EXPECT_EQ(calls[22 + k].i(1), accept);
        EXPECT_EQ(calls[22 + k].i(2), 1);
        EXPECT_EQ(calls[24 + k].i(0), 2);
        EXPECT_EQ(calls[24 + k].i(1), accept);
    }
    // What the game shows: the movie drawn, the HUD and radar hidden for this frame.
    EXPECT_EQ(sim::screenSettings().hudHiddenFrame, session.frame() - 1);
    EXPECT_EQ(sim::frontendState().frontendDisabledFrame, session.frame() - 1);
}

TEST_F(BusinessAppFrame, WithKeyboardAndMouseTheCursorGoesToTheMovie) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    openAppAtDesk();
    sim::controlState().keyboardAndMouse = true;
    sim::setCursor(0.25f, 0.75f);
    // Skips what the opening sent, leaving one cursor call for each of the two frames.
    const std::size_t from = sim::movieCalls(movieHandle()).size();
    session.runFrames(2);
    EXPECT_EQ(callsSince(movieHandle(), from),
              (std::vector<std::string>{"SET_MOUSE_INPUT(0.25f, 0.75f)", "SET_MOUSE_INPUT(0.25f, 0.75f)"}));
    const auto normals = session.calls().find(n::GET_CONTROL_NORMAL);
    // The log covers the whole session, so the last frame's pair is read from its end; with fewer
    // than two entries size() - 2 would wrap around.
    ASSERT_GE(normals.size(), 2u);
    EXPECT_EQ(normals[normals.size() - 2].i(1), 239);
    EXPECT_EQ(normals.back().i(1), 240);
    EXPECT_EQ(normals.back().i(0), 0);
}

TEST_F(BusinessAppFrame, WhileThePauseMenuIsOpenTheAppDoesNothing) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    openAppAtDesk();
    sim::frontendState().pauseMenuActive = true;
    const int draws = movie().fullScreenDraws;
    // A selection and an accept press are both ready, so an app that went past its pause-menu test
    // would have a click to act on.
    sim::setCurrentSelection(movieHandle(), 3008);
    sim::pressControl(2, 237, 1);
    session.runFrames(3);
    EXPECT_EQ(hashes(appCallsOfLastFrame()), std::vector<std::uint64_t>{n::IS_PAUSE_MENU_ACTIVE});
    EXPECT_EQ(movie().fullScreenDraws, draws);
    EXPECT_FALSE(bm::businessApp().awaitingSelection);
    // Even the back controls wait for the menu to close.
    sim::pressControl(0, 200, 1);
    session.runFrames(2);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);
    sim::frontendState().pauseMenuActive = false;
    session.runFrames(1);
    EXPECT_EQ(movie().fullScreenDraws, draws + 1);
}

// The warehouse's rows stay drawn under the app. In its frames the app hides the whole HUD; in a
// frame the pause menu keeps it from doing so, the rows hide the HUD parts they cover themselves,
// as they do in every frame outside the app.
TEST_F(BusinessAppFrame, RowsUnderThePauseMenuStillHideTheHudPartsTheyCover) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    bm::buildStockRows();
    openAppAtDesk();
    session.runFrames(1);
    const auto screenOfLastFrame = [this]() -> const sim::ScreenFrame& {
        for (const sim::ScreenFrame& screen : sim::screenFrames()) {
            if (screen.frame == session.frame() - 1) return screen;
        }
        ADD_FAILURE() << "no screen of frame " << session.frame() - 1;
        return sim::currentScreen();
    };
    ASSERT_FALSE(screenOfLastFrame().sprites.empty());  // the rows are drawn
    EXPECT_EQ(sim::screenSettings().hudHiddenFrame, session.frame() - 1);
    EXPECT_TRUE(screenOfLastFrame().hiddenHudComponents.empty());

    sim::frontendState().pauseMenuActive = true;
    session.runFrames(2);
    EXPECT_FALSE(screenOfLastFrame().sprites.empty());
    EXPECT_NE(sim::screenSettings().hudHiddenFrame, session.frame() - 1);
    EXPECT_EQ(screenOfLastFrame().hiddenHudComponents, (std::vector<int>{6, 7, 8, 9}));

    sim::frontendState().pauseMenuActive = false;
    session.runFrames(1);
    EXPECT_EQ(sim::screenSettings().hudHiddenFrame, session.frame() - 1);
    EXPECT_TRUE(screenOfLastFrame().hiddenHudComponents.empty());
}

TEST_F(BusinessAppFrame, AMovieThatNeverLoadsLeavesABlankAppThatStillCloses) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    // Has to be set before the opening, which requests the movie. Half of INT_MAX is far beyond
    // the frames run here and leaves room to add a frame number without overflow.
    session.world().loadDelayFrames = INT_MAX / 2;
    openAppAtDesk();
    // Given up after 10 s of game time rather than holding the script for good.
    const auto request = session.calls().first(n::REQUEST_SCALEFORM_MOVIE_INSTANCE);
    ASSERT_TRUE(request);
    const std::size_t waitedFrames = session.calls().count(n::HAS_SCALEFORM_MOVIE_LOADED);
    // One poll a frame at 16 ms: 625 polls reach 10000 ms, and the upper bound allows 631 (10096
    // ms).
    EXPECT_GE(waitedFrames * 16, 10000u);
    EXPECT_LT(waitedFrames * 16, 10100u);
    EXPECT_NE(movieHandle(), -1);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);
    sim::pressControl(0, 199, 1);
    ASSERT_TRUE(session.runUntil([] { return bm::runtime().scriptState == bm::state::kAtDesk; }, 600));
    EXPECT_EQ(movieHandle(), -1);
}

}  // namespace
