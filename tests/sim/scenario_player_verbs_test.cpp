// Scenario lines for vehicles, the loading prompt and the rows on screen, seen through the
// plug-in's own operations and the game's answers.
#include <gtest/gtest.h>

#include <sstream>

#include "business/business_state.h"
#include "host/invoke.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "ui/widget_rows.h"
#include "world/world.h"

namespace {

// Plays short scenario texts against a simulated session and compares the outcome with what the
// plug-in's own native calls answer. Both tests start the session, pass text to run, and then
// check the game's state or the message left in err. Because err is emptied before each text, a
// message found there belongs to the latest run, while out keeps growing through the test.
class ScenarioPlayerVerbs : public SimTest {
protected:
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "p.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioPlayerVerbs, VehiclesAndTheLoadingPrompt) {
    session.start();
    ASSERT_TRUE(run("enter vehicle 0x9E7A8C0E\nloading prompt on\n")) << err.str();
    const int ped = session.world().playerPed;
    EXPECT_TRUE(bm::invoke<bool>(bm::native::IS_PED_IN_ANY_VEHICLE, ped, 0));
    EXPECT_EQ(sim::findEntity(bm::invoke<int>(bm::native::GET_VEHICLE_PED_IS_IN, ped, 0))->model, 0x9E7A8C0Eu);
    EXPECT_TRUE(bm::invoke<bool>(bm::native::BUSYSPINNER_IS_ON));
    ASSERT_TRUE(run("leave vehicle\nloading prompt off\n")) << err.str();
    EXPECT_FALSE(bm::invoke<bool>(bm::native::IS_PED_IN_ANY_VEHICLE, ped, 0));
    EXPECT_FALSE(bm::invoke<bool>(bm::native::BUSYSPINNER_IS_ON));

    EXPECT_FALSE(run("enter car\n"));
    // The second word is wrong but the verb is known, so the answer is the usage of enter; only
    // that part of the message is looked for.
    EXPECT_NE(err.str().find("enter vehicle [MODEL]"), std::string::npos) << err.str();
}

TEST_F(ScenarioPlayerVerbs, RowsOnScreen) {
    session.start();
    bm::business().valid = true;
    bm::WidgetRow row = bm::makeRow(bm::kRowTextLine, "SUPPLIES", "75%");
    bm::appendRow(row);
    ASSERT_TRUE(run("wait 4 frames\nexpect row contains SUPPLIES\nexpect row contains 75%\n")) << err.str();
    EXPECT_FALSE(run("expect row contains PRODUCT\n"));
    // A failed row expectation lists what the rows do hold, the title and the value as separate
    // quoted texts.
    EXPECT_NE(err.str().find("found \"SUPPLIES\", \"75%\""), std::string::npos) << err.str();
}

}  // namespace
