// A step that throws ends its frame, not the script: a running mission hands its world back and
// the script carries on from ScriptState 0.
#include <gtest/gtest.h>

#include <sstream>

#include "faults.h"
#include "host/script_state.h"
#include "mission_world.h"
#include "missions/mission_record.h"
#include "scenario.h"
#include "sim_fixture.h"

namespace {

namespace n = bm::native;

class FaultRecovery : public SimTest {
protected:
    bool play(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "fault.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FaultRecovery, AFaultInAMissionStepCleansTheMissionUpAndReturnsToTheDoor) {
    session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nFirstTime=1\r\n");
    session.start();
    session.runFrames(2);
    bm::runtime().scriptState = bm::state::kSetUpStart;  // as the app's confirmed set-up leaves it
    ASSERT_TRUE(play("wait until state 11 within 200 frames\n"
                     "wait 10 frames\n"
                     "phone answer\n"
                     "wait until state 13 within 2000 frames\n"
                     "wait 1 frames\n"
                     "expect mission entities 2\n"
                     "expect mission blips 1\n"
                     // The travel step shows its objective every frame: its next text command throws.
                     "fault BEGIN_TEXT_COMMAND_PRINT\n"
                     "wait 1 frames\n"
                     "expect state 0\n"
                     "expect mission entities 0\n"
                     "expect mission blips 0\n"
                     "move 51.55811 6485.7476 31.428875\n"
                     "wait 2 frames\n"
                     "expect help label 0x6D96BA1F\n"
                     "expect field firstTime 1\n"))
        << err.str() << out.str();
    EXPECT_EQ(sim::pendingFaults(), 0);
    EXPECT_TRUE(bm::mission().missionVehicles.empty());
    // The log tells what was caught, where, and that the mission ended with it.
    const std::vector<std::string> logged = bmtest::logMessages(session);
    EXPECT_EQ(std::vector<std::string>(logged.end() - 2, logged.end()),
              (std::vector<std::string>{
                  "Caught a fault in state 13, back to state 0: injected fault in BEGIN_TEXT_COMMAND_PRINT",
                  "Mission ended: set-up, cut short by a fault"}));
    // The entrance blip is back and the loop runs on, frame after frame.
    const int frame = session.frame();
    session.runFrames(30);
    EXPECT_EQ(session.calls().find(n::PLAYER_PED_ID).back().frame(), frame + 29);
}

TEST_F(FaultRecovery, AFaultOutsideAMissionLeavesTheWorldAlone) {
    session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\n");
    session.start();
    session.runFrames(2);
    bm::mission().missionValues = {5};  // what the entry tour relies on stays
    ASSERT_TRUE(play("fault DRAW_MARKER\n"
                     "wait 1 frames\n"
                     "expect state 0\n"
                     "move 51.55811 6485.7476 31.428875\n"
                     "wait 2 frames\n"
                     "expect help label 0x6D96BA1F\n"))
        << err.str();
    EXPECT_EQ(sim::pendingFaults(), 0);
    EXPECT_EQ(session.calls().count(n::SET_RANDOM_TRAINS), 0u);
    EXPECT_EQ(bm::mission().missionValues, std::vector<std::int32_t>{5});
}

}  // namespace
