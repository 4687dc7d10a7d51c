// Confirming an overlay: purchases with their effect on the business, the cash and the save file;
// the production switch; the mission starts; and closing the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "business_app_fixture.h"
#include "computer/mission_selection.h"
#include "missions/courier_hunt_mission.h"
#include "missions/gang_brawl_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/sell_mission.h"
#include "missions/setup_mission.h"
#include "missions/truck_heist_mission.h"
#include "missions/wanted_zone_mission.h"
#include "scenarios/phone_actions.h"
#include "world/frontend.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

// Adds two observers to the app fixture: one reads the save file, the other counts calls made to
// the app's movie. Tests take a count before a click and compare the difference afterwards,
// because the call log grows through the whole session.
class BusinessAppActions : public BusinessAppTest {
protected:
    // The value of a key in the save file (any case), if present.
    std::optional<std::string> saved(const std::string& key) const {
        // The file is read anew on each call, so the answer is what has been written so far and
        // not what the record in memory holds.
        const auto bytes = session.readFile("Brindlemoor.ini");
        if (!bytes) return std::nullopt;
        std::istringstream in(*bytes);
        std::string line;
        const auto lower = [](std::string s) {
            // The cast to unsigned char is required: tolower is undefined for negative values,
            // which a plain char can hold.
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        while (std::getline(in, line)) {
            // getline splits at the line feed only, so the carriage return of a CRLF file would
            // otherwise end up in the returned value.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto eq = line.find('=');
            // The first matching key wins, whatever section it is in. Neither side of the "=" is
            // trimmed, so a line with blanks before the "=" would not be found.
            if (eq != std::string::npos && lower(line.substr(0, eq)) == lower(key)) return line.substr(eq + 1);
        }
        return std::nullopt;
    }

    // Counts for the movie that is open now. Once the app has closed the handle is -1, so tests
    // that look at a closed app keep the handle and query it directly.
    std::size_t count(const std::string& method) const { return sim::movieCallsOf(movieHandle(), method).size(); }
};

TEST_F(BusinessAppActions, PurchasesAndTheProductionSwitch) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=0\r\n"));
    openAppAtDesk();

    struct Case {
        const char* what;
        int code;
        std::function<void(bm::BusinessState&)> setUp;
        int cash;
        std::function<bool(const bm::BusinessState&)> businessAfter;
        int cashAfter;
        const char* overlayAfter;  // label of the information overlay, or null for none
        bool booked;               // saved, interior refreshed, autosave asked for
        const char* savedKey;
        const char* savedValue;
    };
    const auto supplies = [](int v) { return [v](bm::BusinessState& s) { s.supplies = v; }; };
    const auto none = [](bm::BusinessState&) {};
    const std::vector<Case> cases = {
        {"supplies at 60", 3014, supplies(60), 100000, [](const auto& s) { return s.supplies == 100; }, 70000,
         "or_rsp_paid", true, "Supply", "100"},
        {"supplies with exactly the price", 3014, supplies(60), 30000, [](const auto& s) { return s.supplies == 100; },
         0, "or_rsp_paid", true, "Supply", "100"},
        {"supplies at 0 cost 75000", 3014, supplies(0), 80000, [](const auto& s) { return s.supplies == 100; }, 5000,
         "or_rsp_paid", true, "Supply", "100"},
        {"supplies one dollar short", 3014, supplies(60), 29999, [](const auto& s) { return s.supplies == 60; }, 29999,
         "or_bs_pay_nm", false, nullptr, nullptr},
        {"supplies with the cash unreadable", 3014, supplies(60), -1, [](const auto& s) { return s.supplies == 60; },
         -1, "or_bs_pay_nm", false, nullptr, nullptr},
        {"supplies already full", 3014, supplies(100), 100000, [](const auto& s) { return s.supplies == 100; }, 100000,
         "or_mis_na_b", false, nullptr, nullptr},
        {"equipment upgrade with exactly its price", 3008, none, 935000,
         [](const auto& s) { return s.equipmentUpgrade && !s.personalUpgrade && !s.securityUpgrade; }, 0, nullptr, true,
         "EquipmentUpgrade", "1"},
        {"3009 buys the staff upgrade", 3009, none, 1000000,
         [](const auto& s) { return s.personalUpgrade && !s.securityUpgrade && !s.equipmentUpgrade; }, 610000, nullptr,
         true, "PersonalUpgrade", "1"},
        {"3010 buys the security upgrade", 3010, none, 1000000,
         [](const auto& s) { return s.securityUpgrade && !s.personalUpgrade && !s.equipmentUpgrade; }, 430000, nullptr,
         true, "SecurityUpgrade", "1"},
        {"equipment upgrade one dollar short", 3008, none, 934999, [](const auto& s) { return !s.equipmentUpgrade; },
         934999, "or_upg_no_money", false, nullptr, nullptr},
        {"staff upgrade already owned", 3009, [](bm::BusinessState& s) { s.personalUpgrade = true; }, 1000000,
         [](const auto& s) { return s.personalUpgrade; }, 1000000, "or_upgr_own", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        bm::BusinessState& s = bm::business();
        s.equipmentUpgrade = s.personalUpgrade = s.securityUpgrade = false;
        bm::sendBusinessData();
        // The case's business after the app's rows were sent: an upgrade owned meanwhile has its
        // buy button still on show.
        c.setUp(s);
        setPlayerCash(c.cash);
        const std::size_t autosaves = sim::frontendState().autosaves;
        const std::size_t sent = count("ADD_BUSINESS");
        ASSERT_EQ(click(c.code), sim::ClickResult::Read) << c.what;
        const std::size_t hides = count("HIDE_OVERLAY");
        ASSERT_EQ(click(101), sim::ClickResult::Read) << c.what;
        EXPECT_EQ(count("HIDE_OVERLAY"), hides + 1) << c.what;
        EXPECT_TRUE(c.businessAfter(bm::business())) << c.what;
        EXPECT_EQ(playerCash(), c.cashAfter) << c.what;
        const sim::AppOverlay overlay = sim::appOverlay(movieHandle());
        if (c.overlayAfter) {
            EXPECT_TRUE(overlay.shown) << c.what;
            EXPECT_EQ(overlay.message, text(c.overlayAfter)) << c.what;
            EXPECT_EQ(overlay.firstButton, "OR_OVRLY_OK") << c.what;
            EXPECT_EQ(overlay.secondButton, "") << c.what;
        } else {
            EXPECT_FALSE(overlay.shown) << c.what;
        }
        EXPECT_EQ(sim::frontendState().autosaves, autosaves + (c.booked ? 1 : 0)) << c.what;
        // The interior refresh sends the business data again.
        EXPECT_EQ(count("ADD_BUSINESS"), sent + (c.booked ? 1 : 0)) << c.what;
        if (c.savedKey) {
            EXPECT_EQ(saved(c.savedKey), std::string(c.savedValue)) << c.what;
        }
        EXPECT_EQ(bm::businessApp().pendingAction, 0) << c.what;
        EXPECT_EQ(bm::businessApp().lastSelection, 0) << c.what;
        EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp) << c.what;
        if (overlay.shown) {
            ASSERT_EQ(click(101), sim::ClickResult::Read) << c.what;  // OK: the note goes
        }
        EXPECT_FALSE(sim::appOverlay(movieHandle()).shown) << c.what;
        EXPECT_EQ(playerCash(), c.cashAfter) << c.what;
    }

    // The production switch: saved at once, the interior refreshed, no money, no autosave.
    for (const bool producing : {false, true}) {
        bm::business().producing = producing;
        setPlayerCash(5000);
        const std::size_t autosaves = sim::frontendState().autosaves;
        const std::size_t sent = count("ADD_BUSINESS");
        ASSERT_EQ(click(3005), sim::ClickResult::Read);
        const int draws = movie().fullScreenDraws;
        ASSERT_EQ(click(101), sim::ClickResult::Read);
        // The interior is re-dressed behind the app: the movie stays drawn through both fades.
        EXPECT_GE(movie().fullScreenDraws - draws, 2 * 500 / 16);
        EXPECT_EQ(bm::business().producing, !producing);
        EXPECT_EQ(saved("Producing"), std::string(producing ? "0" : "1"));
        EXPECT_EQ(count("ADD_BUSINESS"), sent + 1);
        EXPECT_EQ(sim::frontendState().autosaves, autosaves);
        EXPECT_EQ(playerCash(), 5000);
        EXPECT_FALSE(sim::appOverlay(movieHandle()).shown);
    }
}

// The game answering no read of the cash: every purchase is refused as one the player cannot
// afford, and nothing is paid, booked or saved.
TEST_F(BusinessAppActions, ACashThatCannotBeReadBuysNothing) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=0\r\n"));
    openAppAtDesk();
    setPlayerCash(5000000);
    const auto fileBefore = session.readFile("Brindlemoor.ini");
    session.world().playerState.statReadsFail = true;
    const struct {
        int code;
        const char* refusal;
    } purchases[] = {
        {3014, "or_bs_pay_nm"}, {3008, "or_upg_no_money"}, {3009, "or_upg_no_money"}, {3010, "or_upg_no_money"}};
    for (const auto& p : purchases) {
        SCOPED_TRACE(p.code);
        const std::size_t autosaves = sim::frontendState().autosaves;
        const std::size_t writes = session.calls().count(n::STAT_SET_INT);
        ASSERT_EQ(click(p.code), sim::ClickResult::Read);
        ASSERT_EQ(click(101), sim::ClickResult::Read);
        EXPECT_EQ(sim::appOverlay(movieHandle()).message, text(p.refusal));
        EXPECT_EQ(session.calls().count(n::STAT_SET_INT), writes);
        EXPECT_EQ(playerCash(), 5000000);
        EXPECT_EQ(sim::frontendState().autosaves, autosaves);
        ASSERT_EQ(click(101), sim::ClickResult::Read);  // OK: the note goes
    }
    const bm::BusinessState& b = bm::business();
    EXPECT_EQ(b.supplies, 60);
    EXPECT_FALSE(b.equipmentUpgrade || b.personalUpgrade || b.securityUpgrade);
    EXPECT_EQ(session.readFile("Brindlemoor.ini"), fileBefore);
    // Read again, the cash buys as before.
    session.world().playerState.statReadsFail = false;
    ASSERT_EQ(click(3014), sim::ClickResult::Read);
    ASSERT_EQ(click(101), sim::ClickResult::Read);
    EXPECT_EQ(playerCash(), 5000000 - 30000);
    EXPECT_EQ(b.supplies, 100);
}

TEST_F(BusinessAppActions, EachUpgradeBoughtShowsItsOwnRowOwnedAndLeavesTheOthersForSale) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=0\r\n"));
    openAppAtDesk();
    // The selection that buys each upgrade, and the row (the movie's id, label and price) whose
    // buy button it is.
    const struct {
        const char* what;
        int code;
        int row;
        const char* label;
        float price;
    } upgrades[] = {{"equipment", 3008, 1, "OR_UPG_0", 935000.0f},
                    {"staff", 3009, 3, "OR_UPG_1", 390000.0f},
                    {"security", 3010, 2, "OR_UPG_2", 570000.0f}};
    const auto rowsForSale = [&] {
        std::vector<std::pair<int, bool>> rows;
        for (const sim::AppUpgradeRow& r : sim::appScreen(movieHandle()).upgrades) rows.push_back({r.id, r.available});
        return rows;
    };
    for (const auto& bought : upgrades) {
        bm::BusinessState& s = bm::business();
        s.equipmentUpgrade = s.personalUpgrade = s.securityUpgrade = false;
        bm::sendBusinessData();
        EXPECT_EQ(rowsForSale(), (std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {2, true}})) << bought.what;
        setPlayerCash(2000000);
        ASSERT_EQ(click(bought.code), sim::ClickResult::Read) << bought.what;
        ASSERT_EQ(click(101), sim::ClickResult::Read) << bought.what;
        EXPECT_EQ(playerCash(), 2000000 - static_cast<int>(bought.price)) << bought.what;
        // Exactly the row bought is shown owned; the other two are still for sale.
        const sim::AppScreen screen = sim::appScreen(movieHandle());
        ASSERT_EQ(screen.upgrades.size(), 3u) << bought.what;
        for (const sim::AppUpgradeRow& r : screen.upgrades) {
            EXPECT_EQ(r.available, r.id != bought.row) << bought.what << ": row " << r.id;
            if (r.id == bought.row) {
                EXPECT_EQ(r.label, bought.label) << bought.what;
                EXPECT_EQ(r.price, bought.price) << bought.what;
            }
        }
        // The owned row's button cannot be clicked; the others' can, and buy their own upgrade.
        EXPECT_EQ(click(bought.code), sim::ClickResult::Disabled) << bought.what;
        for (const auto& other : upgrades) {
            if (other.code == bought.code) continue;
            EXPECT_TRUE(sim::disabledAppButton(screen, other.code).empty()) << bought.what << " then " << other.what;
        }
    }
    // All three bought one after the other: every row owned, none for sale.
    bm::BusinessState& s = bm::business();
    s.equipmentUpgrade = s.personalUpgrade = s.securityUpgrade = false;
    bm::sendBusinessData();
    for (const auto& u : upgrades) {
        setPlayerCash(2000000);
        ASSERT_EQ(click(u.code), sim::ClickResult::Read) << u.what;
        ASSERT_EQ(click(101), sim::ClickResult::Read) << u.what;
    }
    EXPECT_TRUE(s.equipmentUpgrade && s.personalUpgrade && s.securityUpgrade);
    EXPECT_EQ(rowsForSale(), (std::vector<std::pair<int, bool>>{{1, false}, {3, false}, {2, false}}));
}

TEST_F(BusinessAppActions, APurchaseIsBookedOnlyOnceTheInteriorIsDressedAgain) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=0\r\n"));
    openAppAtDesk();
    const struct {
        const char* what;
        int code;
        bool paidNote;  // the note that the supplies were paid comes last
    } cases[] = {{"supplies", 3014, true}, {"security upgrade", 3010, false}};
    for (const auto& c : cases) {
        setPlayerCash(1000000);
        ASSERT_EQ(click(c.code), sim::ClickResult::Read) << c.what;
        // Remembers where the call log stands, so that the scan below sees only the calls made by
        // the confirmation and not those of opening the overlay.
        const std::size_t from = session.calls().size();
        ASSERT_EQ(click(101), sim::ClickResult::Read) << c.what;
        std::vector<std::string> steps;
        for (std::size_t k = from; k < session.calls().size(); ++k) {
            // Only five kinds of call are turned into steps and the others are skipped. The order
            // of the log is kept, which is what the comparison relies on.
            const sim::Call call = session.calls().at(k);
            if (call.hash() == n::DO_SCREEN_FADE_OUT) steps.push_back("fade out");
            if (call.hash() == n::REFRESH_INTERIOR) steps.push_back("interior");
            if (call.hash() == n::DO_SCREEN_FADE_IN) steps.push_back("fade in");
            if (call.hash() == n::DO_AUTO_SAVE) steps.push_back("auto-save");
            // Many movie methods start with this native, so the method name in argument 1 decides.
            // It is read only after the hash has matched, because other natives have other
            // arguments there.
            if (call.hash() == n::BEGIN_SCALEFORM_MOVIE_METHOD && call.text(1) == "SHOW_OVERLAY") {
                steps.push_back("note");
            }
        }
        // The auto-save must come after the fade in. Comparing whole lists also fails on a step
        // that is missing or happens twice.
        std::vector<std::string> expected = {"fade out", "interior", "fade in", "auto-save"};
        if (c.paidNote) expected.push_back("note");
        EXPECT_EQ(steps, expected) << c.what;
        // The supplies note has to be closed before the next case can select its offer. The
        // security upgrade leaves no note.
        if (c.paidNote) {
            ASSERT_EQ(click(101), sim::ClickResult::Read) << c.what;  // OK: the note goes
        }
    }
}

TEST_F(BusinessAppActions, MissionStartsLeaveThePremisesAndSetTheStartState) {
    startWith(bmtest::saveFile(3, "FirstTime=1\r\nSupply=40\r\nProductVL=20\r\n"));
    struct Case {
        const char* what;
        std::vector<int> clicks;
        std::function<bool(int)> state;
        int sellArea;  // -1: not a sale
    };
    const std::vector<Case> cases = {
        {"steal supplies",
         {3015, 101},
         [](int st) {
             using namespace bm;
             return st == wanted_zone_state::kCall || st == guarded_yard_state::kCall ||
                    st == courier_hunt_state::kCall || st == truck_heist_state::kCall ||
                    st == guarded_carrier_state::kCall || st == gang_brawl_state::kCall;
         },
         -1},
        {"sale in the first area, confirmed twice",
         {3011, 101, 101},
         [](int st) { return st == bm::sale_state::kCall; },
         1},
        {"sale in the second area, confirmed twice",
         {3012, 101, 101},
         [](int st) { return st == bm::sale_state::kCall; },
         0},
        // Last: the set-up mission then plays on (its opening step waits and calls), so the desk
        // is not reached again.
        {"set-up", {3003, 101}, [](int st) { return st == bm::setup_state::kCall; }, -1},
    };
    for (const Case& c : cases) {
        bm::missionSelection().sellAreaFlag = c.sellArea == 1 ? 0 : 1;
        // The buyers can be clicked only once the business is set up.
        bm::business().firstTime = c.sellArea == -1;
        openAppAtDesk();
        const int handle = movieHandle();
        for (std::size_t k = 0; k + 1 < c.clicks.size(); ++k) {
            ASSERT_EQ(click(c.clicks[k]), sim::ClickResult::Read) << c.what;
        }
        if (c.sellArea != -1) {
            // The first confirmation only shows the note; the sale waits for its OK.
            EXPECT_EQ(sim::appOverlay(handle).message, text("or_sell_gdb")) << c.what;
            EXPECT_EQ(bm::businessApp().pendingAction, c.sellArea == 1 ? 500 : 501) << c.what;
            EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp) << c.what;
        }
        const std::size_t hides = sim::movieCallsOf(handle, "HIDE_OVERLAY").size();
        const int drawsBefore = movie(handle).fullScreenDraws;
        ASSERT_EQ(click(c.clicks.back()), sim::ClickResult::Read) << c.what;
        // The app stays on screen while the screen darkens, then the player is at the door.
        EXPECT_GE(movie(handle).fullScreenDraws - drawsBefore, 1000 / 16) << c.what;
        EXPECT_LT(std::abs(sim::player().position.x - -252.82486f), 3.0f) << c.what;
        EXPECT_LT(std::abs(sim::player().position.y - -2591.1602f), 3.0f) << c.what;
        EXPECT_TRUE(c.state(bm::runtime().scriptState)) << c.what << ": state " << bm::runtime().scriptState;
        // The mission would play on from here (its call rings); the next case starts at the desk.
        bm::runtime().scriptState = bm::state::kOutside;
        EXPECT_TRUE(movie(handle).released) << c.what;
        EXPECT_EQ(movieHandle(), -1) << c.what;
        EXPECT_EQ(bm::businessApp().pendingAction, 0) << c.what;
        // The second sale confirmation sends nothing more to the movie.
        EXPECT_EQ(sim::movieCallsOf(handle, "HIDE_OVERLAY").size(), hides + (c.sellArea == -1 ? 1 : 0)) << c.what;
        if (c.sellArea != -1) {
            EXPECT_EQ(bm::missionSelection().sellAreaFlag, c.sellArea) << c.what;
        }
        // The mission itself is not played here: back outside before its first step runs.
        bm::runtime().scriptState = bm::state::kOutside;
        // The app is closed: no more drawing of the movie.
        const int draws = movie(handle).fullScreenDraws;
        session.runFrames(3);
        EXPECT_EQ(movie(handle).fullScreenDraws, draws) << c.what;
        // A mission that has begun rings with the contact's call a second after its start;
        // declined, the desk is free again.
        session.runFor(1100);
        sim::phone::decline();
        session.runFrames(60);
    }
}

TEST_F(BusinessAppActions, StealingSuppliesWithTheProductFullDoesNothing) {
    // The product is full here, and that alone must block the theft. The note is the same one that
    // a purchase of supplies shows when the stock is full.
    startWith(bmtest::saveFile(0, "Supply=100\r\nProductVL=100\r\n"));
    openAppAtDesk();
    ASSERT_EQ(click(3015), sim::ClickResult::Read);
    EXPECT_EQ(sim::appOverlay(movieHandle()).message, text("or_mis_na_b"));
    // The OK is code 101 again. The checks that follow show that it starts no mission: the app
    // stays open and no action is left pending.
    ASSERT_EQ(click(101), sim::ClickResult::Read);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);
    EXPECT_NE(movieHandle(), -1);
    EXPECT_FALSE(sim::appOverlay(movieHandle()).shown);
    EXPECT_EQ(bm::businessApp().pendingAction, 0);
}

// Combines the app fixture with a control number as the parameter, so the same test runs once for
// each control listed in the instantiation below.
class BackControls : public BusinessAppActions, public ::testing::WithParamInterface<int> {};

TEST_P(BackControls, CloseTheAppEvenOverAnOverlay) {
    const int control = GetParam();
    {
        startWith(bmtest::saveFile(0, "Supply=60\r\n"));
        // Enough for the upgrade at 935000 and the supplies at 30000 together. If the abandoned
        // upgrade were carried out later, it would succeed and show in the final cash.
        setPlayerCash(2000000);
        openAppAtDesk();
        const int handle = movieHandle();
        ASSERT_EQ(click(3008), sim::ClickResult::Read);
        ASSERT_TRUE(sim::appOverlay(handle).shown);

        sim::pressControl(0, control, 1);
        // Back at the desk once the turn away from the screen has played.
        ASSERT_TRUE(session.runUntil([] { return bm::runtime().scriptState != bm::state::kInApp; }, 600)) << control;
        // Closing must switch the pause menu off exactly once: the count covers the whole session
        // and the argument has to be 0.
        EXPECT_EQ(session.calls().count(n::SET_PAUSE_MENU_ACTIVE), 1u) << control;
        EXPECT_EQ(session.calls().last(n::SET_PAUSE_MENU_ACTIVE)->i(0), 0) << control;
        EXPECT_TRUE(movie(handle).released) << control;
        EXPECT_EQ(movieHandle(), -1) << control;
        EXPECT_EQ(bm::runtime().scriptState, bm::state::kAtDesk) << control;
        // The player turned away from the screen.
        EXPECT_EQ(session.calls().last(n::TASK_SYNCHRONIZED_SCENE)->text(3), "computer_exit") << control;
        // The overlay's action stays pending, but nothing acts on it.
        EXPECT_EQ(bm::businessApp().pendingAction, 8) << control;
        const int draws = movie(handle).fullScreenDraws;
        session.runFrames(3);
        EXPECT_EQ(movie(handle).fullScreenDraws, draws) << control;

        // Opened again: a fresh screen without the overlay; the next overlay sets its own action.
        openAppAtDesk();
        EXPECT_NE(movieHandle(), handle);
        EXPECT_FALSE(sim::appOverlay(movieHandle()).shown);
        // The offer for supplies has to replace the upgrade action 8 left over from the closed
        // app. The confirmation then buys 40 units for 30000 and leaves the upgrade alone.
        ASSERT_EQ(click(3014), sim::ClickResult::Read);
        ASSERT_EQ(click(101), sim::ClickResult::Read);
        EXPECT_FALSE(bm::business().equipmentUpgrade) << control;
        EXPECT_EQ(bm::business().supplies, 100) << control;
        EXPECT_EQ(playerCash(), 2000000 - 30000) << control;
    }
}

INSTANTIATE_TEST_SUITE_P(BusinessApp, BackControls, ::testing::Values(199, 200));

TEST_F(BusinessAppActions, AnAnswerLeftWhenTheAppClosedIsNotActedOnByTheNextScreen) {
    startWith(bmtest::saveFile(0, "FirstTime=1\r\n"));
    openAppAtDesk();
    // The movie now answers five frames late, which opens a gap in which the app can be closed
    // while an answer is still owed.
    sim::movieReturns().delayFrames = 5;
    // The selection and the press are made by hand and not through click(), so that the test
    // regains control one frame after the press.
    sim::setCurrentSelection(movieHandle(), 3003);
    sim::pressControl(2, 237, 1);
    session.runFrames(1);
    // Without an answer outstanding the rest would pass without testing anything, so this
    // condition is fatal.
    ASSERT_TRUE(bm::businessApp().awaitingSelection);
    sim::pressControl(0, 200, 1);  // closed before the movie answered
    ASSERT_TRUE(session.runUntil([] { return bm::runtime().scriptState == bm::state::kAtDesk; }, 600));
    openAppAtDesk();
    // Ten frames are more than the delay of five, so a late answer has had time to arrive. Had it
    // been acted on, the set-up offer of code 3003 would now be on screen with an action pending.
    session.runFrames(10);
    EXPECT_FALSE(sim::appOverlay(movieHandle()).shown);
    EXPECT_EQ(bm::businessApp().pendingAction, 0);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);
}

TEST_F(BusinessAppActions, AnInformationNoteNeverConfirmsAnEarlierCancelledOffer) {
    // Cancelling the set-up offer leaves its action pending; the upgrades tab's note must not carry
    // it out when the player acknowledges the note.
    startWith(bmtest::saveFile(0, "FirstTime=1\r\n"));
    openAppAtDesk();
    ASSERT_EQ(click(3003), sim::ClickResult::Read);
    ASSERT_EQ(click(102), sim::ClickResult::Read);
    // Cancelling with 102 hides nothing from the app's memory: action 2, the set-up, is still
    // recorded. The rest of the test depends on this starting point.
    EXPECT_EQ(bm::businessApp().pendingAction, 2);
    ASSERT_EQ(click(3002), sim::ClickResult::Read);
    EXPECT_EQ(sim::appOverlay(movieHandle()).message, text("or_upgr_ns"));
    // The OK of the note and the confirmation of an offer share code 101. If the note had left
    // action 2 in place, this click would start the set-up mission and close the app, which the
    // next two checks rule out.
    ASSERT_EQ(click(101), sim::ClickResult::Read);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);
    EXPECT_NE(movieHandle(), -1);
    EXPECT_FALSE(sim::appOverlay(movieHandle()).shown);
}

}  // namespace
