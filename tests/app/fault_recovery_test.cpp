// A step that throws ends its frame, not the script: a running mission hands its world back and
// the script carries on from ScriptState 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "host/script_state.h"
#include "missions/mission_record.h"
#include "missions/setup_mission.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/faults.h"
#include "world/frontend.h"
#include "world/mission_world.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

class FaultRecovery : public SimTest {
protected:
    // A business still to be set up, its set-up mission just confirmed in the app.
    void startSetUp() {
        session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nFirstTime=1\r\n");
        session.start();
        session.runFrames(2);
        bm::runtime().scriptState = bm::setup_state::kCall;  // as the app's confirmed set-up leaves it
    }
    // From the set-up's start to its drive in the van: the call answered, the van and its blip made.
    static constexpr const char* kToTheVanDrive =
        "wait until state 11 within 200 frames\n"
        "wait 10 frames\n"
        "phone answer\n"
        "wait until state 13 within 2000 frames\n"
        "wait 1 frames\n"
        "expect mission entities 2\n";
    bool play(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "fault.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FaultRecovery, AFaultInAMissionStepCleansTheMissionUpAndReturnsToTheDoor) {
    startSetUp();
    ASSERT_TRUE(play(std::string(kToTheVanDrive) +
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

// Faults that come again in the clean-up (in two of its first steps) stop none of it: each such
// step is tried once more and every other step is still done; nothing of the mission is left held,
// the trains and the wanted limit are back, the failure is shown.
TEST_F(FaultRecovery, FaultsInTheCleanUpStopNoneOfIt) {
    startSetUp();
    ASSERT_TRUE(play(std::string(kToTheVanDrive) + "fault SET_RANDOM_TRAINS\n"
                                                   "fault SET_MAX_WANTED_LEVEL\n"
                                                   "fault BEGIN_TEXT_COMMAND_PRINT\n"
                                                   "wait 1 frames\n"
                                                   "expect state 0\n"
                                                   "expect mission entities 0\n"
                                                   "expect mission blips 0\n"
                                                   "wait 1 frames\n"
                                                   "expect help label 0x57D93489\n"))
        << err.str() << out.str();
    EXPECT_EQ(sim::pendingFaults(), 0);
    EXPECT_TRUE(bm::mission().missionVehicles.empty());
    EXPECT_FALSE(bm::mission().entities.active);
    EXPECT_TRUE(sim::world().randomTrains);
    EXPECT_EQ(sim::pedState().maxWantedLevel, 5);
}

TEST_F(FaultRecovery, AFaultOutsideAMissionLeavesTheWorldAlone) {
    session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\n");
    session.start();
    session.runFrames(2);
    bm::mission().missionValues = {5};  // what the entry tour relies on stays
    ASSERT_TRUE(
        play("fault DRAW_MARKER\n"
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

// From the app's confirmed set-up to the driver's seat of the van, the score playing.
const char* const kIntoTheVan =
    "wait until state 11 within 200 frames\n"
    "wait 10 frames\n"
    "phone answer\n"
    "wait until state 13 within 2000 frames\n"
    "move 588.1409 -2810.2888 6.058446\n"
    "wait until state 14 within 5 frames\n"
    "move 581.4592 -2806.9963 6.081584\n"
    "enter vehicle nearest\n"
    "wait 2 frames\n";

struct CutShort {
    const char* what;
    std::string lead;    // the lines up to the fault
    const char* native;  // its next call throws
    std::string strike;  // the lines in which it is called
    bool booked;         // the delivery was booked before the fault came
};
// ctest names the case by its words, not by the record's bytes.
void PrintTo(const CutShort& c, std::ostream* out) { *out << c.what; }

class FaultInAMission : public FaultRecovery, public ::testing::WithParamInterface<CutShort> {};

// Wherever the fault comes, the game plays on: an unbooked mission ends as a failed one does (the
// notice, the score and its audio flags off, the contact's call ended), a booked one keeps its
// result; nothing of it stays in the world, the screen is lit and the player has control.
TEST_P(FaultInAMission, LeavesNoScoreNoCallNoDarkScreenAndThePlayerInControl) {
    const CutShort& c = GetParam();
    startSetUp();
    ASSERT_TRUE(play(c.lead + "fault " + c.native + "\n" + c.strike)) << err.str() << out.str();
    EXPECT_EQ(sim::pendingFaults(), 0);
    const std::string after = c.booked ? "expect field producing 1\nexpect field firstTime 0\nexpect no help\n"
                                       : "expect help label 0x57D93489\nexpect field firstTime 1\n";
    ASSERT_TRUE(play("wait until state 0 within 100 frames\nwait 1 frames\n" + after +
                     "wait until faded-in within 200 frames\n"
                     "wait until control within 5 frames\n"
                     "phone wait\n"
                     "expect phone idle\n"
                     "expect conversation over\n"
                     "expect mission entities 0\n"
                     "expect mission blips 0\n"
                     "expect relationship groups 0\n"
                     "wait 300 frames\n"
                     "expect state 0\n"
                     "expect phone idle\n"))
        << err.str() << out.str();
    const std::vector<sim::Call> music = session.calls().find(n::TRIGGER_MUSIC_EVENT);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().text(0), "BIKER_MP_MUSIC_STOP");
    for (const char* flag : {"DisableFlightMusic", "PoliceScannerDisabled", "WantedMusicDisabled"}) {
        EXPECT_FALSE(sim::frontendState().audioFlags[flag]) << flag;
    }
    const std::vector<std::string> logged = bmtest::logMessages(session);
    const auto logs = [&](const char* line) { return std::find(logged.begin(), logged.end(), line) != logged.end(); };
    EXPECT_EQ(logs("Mission ended: set-up, delivered: supplies 100, production on"), c.booked);
    EXPECT_EQ(logs("Mission ended: set-up, cut short by a fault"), !c.booked);
}

INSTANTIATE_TEST_SUITE_P(
    SetUpMission, FaultInAMission,
    ::testing::Values(CutShort{"while the call rings",
                               "wait until state 11 within 200 frames\nwait 5 frames\nexpect phone ringing\n",
                               "IS_DISABLED_CONTROL_JUST_PRESSED", "wait 1 frames\n", false},
                      CutShort{"on the road, the score playing", kIntoTheVan, "DRAW_MARKER", "wait 1 frames\n", false},
                      CutShort{"in the entry after the delivery, the screen dark", kIntoTheVan, "REQUEST_IPL",
                               "drive to 64.89847 6472.2295 31.387693 at 300\nwait until state 0 within 400 frames\n",
                               true}),
    [](const ::testing::TestParamInfo<CutShort>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

}  // namespace

namespace {

struct CutShortInside {
    const char* what;
    const char* saveFile;  // null: nothing owned, the player buys the first site
    std::string lead;      // the lines up to the fault
    const char* native;    // its next call throws
};
void PrintTo(const CutShortInside& c, std::ostream* out) { *out << c.what; }

class FaultInThePremises : public FaultRecovery, public ::testing::WithParamInterface<CutShortInside> {};

// A fault in the purchase view, the tour, inside or at the desk leaves the player outside at the
// door with the game's own camera, the HUD shown and control: the entrance works again.
TEST_P(FaultInThePremises, PutsThePlayerOutsideAtTheDoorWithTheGameCameraAndTheHud) {
    const CutShortInside& c = GetParam();
    if (c.saveFile) session.writeFile("Brindlemoor.ini", c.saveFile);
    session.start();
    ASSERT_TRUE(play(c.lead + "fault " + c.native +
                     "\n"
                     "wait until state 0 within 400 frames\n"
                     "wait until faded-in within 300 frames\n"
                     "wait until control within 100 frames\n"
                     "expect camera player\n"
                     "expect hud shown\n"
                     "expect position 51.55811 6485.7476 31.428875 2\n"
                     "move 51.55811 6485.7476 31.428875\n"
                     "wait 2 frames\n"
                     "expect help label 0x6D96BA1F\n"
                     "press 0 51\n"
                     "wait until state 7 within 400 frames\n"))
        << err.str() << out.str();
    EXPECT_EQ(sim::pendingFaults(), 0);
    EXPECT_TRUE(sim::entityVisible(session.world().playerPed));
}

const char* const kOwned = "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nFirstTime=0\r\n";
const char* const kToTheDoorAndIn =
    "move 51.55811 6485.7476 31.428875 -44.583473\n"
    "wait 2 frames\n"
    "press 0 51\n"
    "wait until state 7 within 400 frames\n"
    "wait until control within 200 frames\n";

INSTANTIATE_TEST_SUITE_P(Premises, FaultInThePremises,
                         ::testing::Values(CutShortInside{"inside", kOwned, kToTheDoorAndIn, "DRAW_MARKER"},
                                           CutShortInside{"at the desk", kOwned,
                                                          std::string(kToTheDoorAndIn) +
                                                              "move 1087.244 -3194.306 -38.993465 -133.9995\n"
                                                              "wait 2 frames\n"
                                                              "press 0 51\n"
                                                              "wait until state 8 within 600 frames\n"
                                                              "wait 2 frames\n",
                                                          "BEGIN_TEXT_COMMAND_DISPLAY_HELP"},
                                           CutShortInside{"in the tour after a purchase", nullptr,
                                                          "cash 2000000\n"
                                                          "move 51.55811 6485.7476 31.428875\n"
                                                          "wait 2 frames\n"
                                                          "press 0 51\n"
                                                          "wait until state 4 within 3000 frames\n",
                                                          "GET_GAME_TIMER"}),
                         [](const ::testing::TestParamInfo<CutShortInside>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

}  // namespace
