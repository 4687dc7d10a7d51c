// The movie's selection codes: the overlay each one shows and the action it leaves pending.
#include <gtest/gtest.h>

#include <functional>

#include "business_app_fixture.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

// Checks how the business app turns a selection made in its movie into an overlay and a pending
// action. One test clicks through a table of codes and compares the movie calls and app state
// after each click. The other slows the movie's answer and follows a single selection frame by
// frame. Both start from a save and open the app at the desk before they take the movie handle.
// The two helpers spell overlay calls as the call log does, so expected and logged calls compare
// as plain strings.
std::string confirmation(const std::string& message) {
    return "SHOW_OVERLAY(\"" + message + "\", \"WHOUSE_CONF\", \"WHOUSE_CANC\")";
}
// Gives one button label where confirmation() gives two. The rows that expect only this kind of
// overlay also expect a pending action of 0, while the confirmation rows expect a nonzero one.
std::string information(const std::string& message) {
    return "SHOW_OVERLAY(\"" + message + "\", \"OR_OVRLY_OK\", \"\")";
}

TEST_F(BusinessAppTest, EachSelectionShowsItsOverlayAndSetsItsPendingAction) {
    startWith(bmtest::saveFile(0, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=1\r\n"));
    openAppAtDesk();
    const int handle = movieHandle();

    struct Case {
        const char* what;
        int code;
        // Runs after the loop has reset firstTime and the three upgrade flags, so a row states
        // only what differs from that baseline. Supplies and producing are not reset; rows that
        // depend on them set them here.
        std::function<void(bm::BusinessState&)> setUp;
        std::vector<std::string> calls;  // sent after the selection was asked for
        int pendingAction;
    };
    const auto none = [](bm::BusinessState&) {};
    const auto allUpgrades = [](bm::BusinessState& s) {
        s.equipmentUpgrade = s.personalUpgrade = s.securityUpgrade = true;
    };
    // The two buy rows fit a price of 750 per point missing from 100: at 60 supplies 40 x 750 =
    // 30,000, at 0 supplies 100 x 750 = 75,000.
    const std::vector<Case> cases = {
        {"set-up offer", 3003, none, {confirmation(text("bu_bus_setup"))}, 2},
        {"production on: stop it",
         3005,
         [](bm::BusinessState& s) { s.producing = true; },
         {confirmation(text("or_stop_prod"))},
         3},
        {"production off: start it",
         3005,
         [](bm::BusinessState& s) { s.producing = false; },
         {confirmation(text("or_start_prod"))},
         3},
        {"supplies tab", 3006, none, {}, 6},
        {"equipment upgrade", 3008, none, {confirmation(text("or_buy_upgr"))}, 8},
        {"staff upgrade", 3009, none, {confirmation(text("or_buy_upgr"))}, 10},
        {"security upgrade", 3010, none, {confirmation(text("or_buy_upgr"))}, 9},
        {"sell in the first area", 3011, none, {confirmation(text("or_sell_gd"))}, 342},
        {"sell in the second area", 3012, none, {confirmation(text("or_sell_gd"))}, 343},
        {"buy supplies at 60",
         3014,
         [](bm::BusinessState& s) { s.supplies = 60; },
         {confirmation("Buy supplies for $30, 000?")},
         15},
        {"buy supplies at 0",
         3014,
         [](bm::BusinessState& s) { s.supplies = 0; },
         {confirmation("Buy supplies for $75, 000?")},
         15},
        {"steal supplies",
         3015,
         [](bm::BusinessState& s) { s.supplies = 99; },
         {confirmation(text("or_steal_sup"))},
         11},
        {"steal supplies when full",
         3015,
         [](bm::BusinessState& s) { s.supplies = 100; },
         {confirmation(text("or_mis_na_b"))},
         11},
        {"upgrades tab, all owned", 3002, allUpgrades, {information(text("or_upgr_own"))}, 0},
        {"upgrades tab, not set up",
         3002,
         [](bm::BusinessState& s) { s.firstTime = true; },
         {information(text("or_upgr_ns"))},
         0},
        {"upgrades tab, all owned and not set up",
         3002,
         [&](bm::BusinessState& s) {
             // With both conditions true the app shows both overlays, the owned one first, so the
             // second check must not depend on the first having failed.
             allUpgrades(s);
             s.firstTime = true;
         },
         {information(text("or_upgr_own")), information(text("or_upgr_ns"))},
         0},
        {"upgrades tab, something to buy: nothing, the pending action stays", 3002, none, {}, 8},
        {"back to the overview", 999, none, {"showScreen(4)"}, 8},
        {"cancel", 102, none, {"HIDE_OVERLAY()"}, 8},
        {"a code the app does not know", 4242, none, {}, 8},
    };
    for (const Case& c : cases) {
        bm::BusinessState& s = bm::business();
        s.firstTime = false;
        s.equipmentUpgrade = s.personalUpgrade = s.securityUpgrade = false;
        c.setUp(s);
        // Rows that expect 8 without an overlay show that the code left the action alone; a row
        // expecting 0 shows that it was cleared.
        bm::businessApp().pendingAction = 8;  // left by an earlier overlay
        // The call log keeps growing over the whole loop, so each row compares only what was added
        // after this mark.
        const std::size_t from = sim::movieCalls(handle).size();
        ASSERT_EQ(click(c.code), sim::ClickResult::Read) << c.what;
        std::vector<std::string> calls = callsSince(handle, from);
        // Must stop the test here: the lines below index the first two calls and erase them.
        ASSERT_GE(calls.size(), 2u) << c.what;
        // The input event has to reach the movie before the selection is asked for, so the two
        // calls are checked by position.
        EXPECT_EQ(calls[0], "SET_INPUT_EVENT(201f, -1082130432, -1082130432, -1082130432, -1082130432)") << c.what;
        EXPECT_EQ(calls[1], "GET_CURRENT_SELECTION()") << c.what;
        calls.erase(calls.begin(), calls.begin() + 2);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(bm::businessApp().pendingAction, c.pendingAction) << c.what;
        // Cancel (102) resets the last selection to 0. Other codes are kept, even 4242, which the
        // app otherwise ignores.
        EXPECT_EQ(bm::businessApp().lastSelection, c.code == 102 ? 0 : c.code) << c.what;
        EXPECT_FALSE(bm::businessApp().awaitingSelection) << c.what;
        EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp) << c.what;
    }
}

TEST_F(BusinessAppTest, TheSelectionIsAskedForOnAcceptAndReadOnceTheMovieAnswers) {
    startWith(bmtest::saveFile(0, "Supply=60\r\n"));
    openAppAtDesk();
    const int handle = movieHandle();
    // An answer is ready four frames after its request. The first request is replaced after three
    // frames, so its answer never gets read.
    sim::movieReturns().delayFrames = 4;
    sim::setCurrentSelection(handle, 3008);

    // Nothing pressed: the selection is not asked for.
    session.runFrames(3);
    EXPECT_EQ(session.calls().count(n::END_SCALEFORM_MOVIE_METHOD_RETURN_VALUE), 0u);

    // The accept key (201) asks too, and the app polls until the answer is ready.
    sim::pressControl(2, 201, 1);
    session.runFrames(1);
    ASSERT_EQ(session.calls().count(n::END_SCALEFORM_MOVIE_METHOD_RETURN_VALUE), 1u);
    // Kept to tell the first request from the one that replaces it.
    const int request = bm::businessApp().selectionRequest;
    EXPECT_TRUE(bm::businessApp().awaitingSelection);
    session.runFrames(2);
    EXPECT_FALSE(sim::appOverlay(handle).shown);
    // A click while waiting replaces the request; the answer is that of the new request.
    sim::setCurrentSelection(handle, 3012);
    sim::pressControl(2, 237, 1);
    session.runFrames(1);
    EXPECT_NE(bm::businessApp().selectionRequest, request);
    session.runFrames(3);
    // By now the first request's four frames are over but the second's are not. Still waiting here
    // shows that the old answer, 3008, is not picked up.
    EXPECT_TRUE(bm::businessApp().awaitingSelection);
    const std::size_t readsBefore = session.calls().count(n::GET_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_INT);
    session.runFrames(1);
    EXPECT_FALSE(bm::businessApp().awaitingSelection);
    EXPECT_EQ(session.calls().count(n::GET_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_INT), readsBefore + 1);
    for (const sim::Call& c : session.calls().find(n::IS_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_READY)) {
        // Only these two requests may be polled; a third handle would mean that the app asked
        // again by itself while waiting.
        EXPECT_TRUE(c.i(0) == request || c.i(0) == bm::businessApp().selectionRequest);
    }
    EXPECT_EQ(bm::businessApp().lastSelection, 3012);
    // 343 belongs to code 3012; an answer taken from the first request would have left 8.
    EXPECT_EQ(bm::businessApp().pendingAction, 343);
    // Read once: later frames do not ask again.
    session.runFrames(5);
    EXPECT_EQ(session.calls().count(n::GET_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_INT), readsBefore + 1);
}

}  // namespace
