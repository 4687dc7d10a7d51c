// Playing the business app from a scenario file: cash, clicks, the app's overlay and the closing.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "business_app_fixture.h"
#include "scenarios/scenario.h"
#include "world/movies.h"

namespace {

// Plays scenario text against the session and judges it by the text's own expect lines or by the
// error printed. When a line fails, run returns false and err names the scenario and the number of
// that line, counted from 1 in each text. The session carries over between the runs of one test,
// so an overlay left open by one text is still there for the next.
class BusinessAppScenario : public BusinessAppTest {
protected:
    bool run(const std::string& text) {
        // One test calls run several times; without clearing, the searches of err could match a
        // message from an earlier text.
        out.str("");
        err.str("");
        return sim::runScenarioText(session, text, "app.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BusinessAppScenario, BuysSuppliesSwitchesProductionBuysAnUpgradeAndCloses) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nProducing=0\r\n"));
    openAppAtDesk();
    ASSERT_TRUE(
        run("cash 100000\n"
            "click 3014\n"
            "expect overlay contains $30, 000\n"
            "click 101\n"
            "expect overlay label or_rsp_paid\n"
            "expect cash 70000\n"
            "expect field supplies 100\n"
            "expect file Supply 100\n"
            "click 101 with 201   # the accept key works as well as the mouse\n"
            "expect overlay none\n"
            "click 3005\n"
            "expect overlay label or_start_prod\n"
            "click 101\n"
            "expect field producing 1\n"
            "expect file Producing 1\n"
            "click 3008\n"
            "click 101\n"
            "expect overlay label or_upg_no_money\n"
            "click 101\n"
            "cash 1000000\n"
            "click 3009\n"
            "click 101\n"
            "expect field personalUpgrade 1\n"
            "expect cash 610000\n"
            "expect overlay none\n"
            "click 3005\n"
            "click 101\n"
            "expect field producing 0\n"
            "cash 2000000\n"
            "click 3008\n"
            "click 101\n"
            "expect field equipmentUpgrade 1\n"
            "mouse 0.5 0.5\n"
            "wait 2 frames\n"
            "expect app open\n"
            "press 0 200\n"
            "wait until state 8 within 300 frames\n"
            "expect app closed\n"))
        << err.str() << out.str();
    EXPECT_EQ(sim::movieCallsOf(sim::movieNamed("BIKER_BUSINESSES"), "SET_MOUSE_INPUT").size(), 2u);
    // The log tells what was bought, for how much, and each switch of production; a purchase the
    // cash did not cover is not in it.
    const std::vector<std::string> lines = bmtest::logMessages(session);
    const std::vector<std::string> app(lines.end() - 5, lines.end());
    EXPECT_EQ(app, (std::vector<std::string>{"Bought supplies in the app: 40 for $30,000, supplies 60 to 100",
                                             "Production started in the app: supplies 100, product 20",
                                             "Bought the staff upgrade in the app for $390,000",
                                             "Production stopped in the app: supplies 100, product 20",
                                             "Bought the equipment upgrade in the app for $935,000"}));
}

// A queued draw picks the resupply mission: draw 0 the first of the six start states, 5 the last.
class RandomResupplyPick : public BusinessAppScenario, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RandomResupplyPick, StartsTheMissionTheDrawNames) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=20\r\nProductVL=20\r\n"));
    openAppAtDesk();
    const auto [draw, start] = GetParam();
    ASSERT_TRUE(
        run("random " + std::to_string(draw) + "\nclick 3015\nclick 101\nexpect state " + std::to_string(start) + "\n"))
        << err.str() << out.str();
}

// Each pair is a draw and the state it must lead to, covering both ends of the range and one draw
// between.
INSTANTIATE_TEST_SUITE_P(Draws, RandomResupplyPick,
                         ::testing::Values(std::pair{0, 15}, std::pair{3, 32}, std::pair{5, 45}));

TEST_F(BusinessAppScenario, LinesFailWithTheirReason) {
    startWith(bmtest::saveFile(1, "Supply=60\r\n"));
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"click 3014\n", "app.scenario:1: the business app is not open"},
        {"expect app open\n", "app.scenario:1: expected the business app open; it is closed"},
        {"click\n", "app.scenario:1: malformed line; usage: click CODE [with CONTROL]"},
        // Malformed lines are named as such even while the app is closed, words read left to right.
        {"expect overlay shown\n",
         "app.scenario:1: malformed line; usage: expect overlay label NAME | expect overlay contains TEXT | expect "
         "overlay none"},
        {"mouse left top\n", "app.scenario:1: 'left' is not a number"},
        {"random\n",
         "app.scenario:1: malformed line; usage: random V1 [V2 ...] (the results of the plug-in's next random integer "
         "draws, in order)"},
        {"random 2 -1\n", "app.scenario:1: a random draw is never negative: -1"},
    };
    // These run while the app is still closed, which the first two cases depend on, so the opening
    // has to stay below the loop.
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.text)) << c.text;
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.message) << c.text;
    }
    openAppAtDesk();
    EXPECT_FALSE(run("click 3008\nexpect overlay none\n"));
    EXPECT_NE(err.str().find("app.scenario:2: expected no overlay, found the overlay"), std::string::npos) << err.str();
    // The pause menu holds the app: a click is not read.
    EXPECT_FALSE(run("click 102\npausemenu on\nclick 3003\n"));
    EXPECT_NE(err.str().find("app.scenario:3: the business app did not read the selection 3003"), std::string::npos)
        << err.str();
}

// A button the plug-in sent as disabled cannot be clicked in the game: the sell buttons of a
// business not set up, an upgrade it sent as not for sale. The line fails naming the call, and
// nothing reaches the app.
TEST_F(BusinessAppScenario, AClickOnADisabledButtonFailsAndPressesNothing) {
    startWith(bmtest::saveFile(1, "FirstTime=1\r\n"));
    openAppAtDesk();
    const int movie = sim::movieNamed("BIKER_BUSINESSES");
    const std::size_t inputs = sim::movieCallsOf(movie, "SET_INPUT_EVENT").size();
    EXPECT_FALSE(run("click 3011\n"));
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "app.scenario:1: the button of selection 3011 (buyer 1) is disabled: the plug-in sent "
              "SET_BUSINESS_BUYER_STATUS(1, 1, false), and the game does not let a disabled button be clicked");
    EXPECT_EQ(sim::movieCallsOf(movie, "SET_INPUT_EVENT").size(), inputs) << "nothing was pressed";
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInApp);

    bm::business().firstTime = false;
    bm::business().equipmentUpgrade = true;
    bm::sendBusinessData();
    EXPECT_FALSE(run("click 3008\n"));
    EXPECT_NE(err.str().find("SET_BUSINESS_UPGRADE_STATUS(1, 1, false)"), std::string::npos) << err.str();
    EXPECT_TRUE(run("click 3011\nexpect overlay label or_sell_gd\n")) << err.str();
}

}  // namespace
