// Missions played with creations that fail: a fault while a guard is set up, while the contact's
// call waits for the phone's movie, at delivery in the clear of the site's peds; a model that
// never loads (the set-up's crate, the sale's package) and a creation the game refuses (the
// set-up's van, a yard guard). What could be made is handed back, nothing is made from a model
// that did not load, nothing is asked of handle 0, and a mission that cannot go on without what
// was refused ends as a caught fault does, its log naming what could not be made.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "business/business_state.h"
#include "host/script_state.h"
#include "missions/guarded_yard_mission.h"
#include "missions/mission_record.h"
#include "missions/setup_mission.h"
#include "resupply_fixture.h"
#include "sell_fixture.h"
#include "world/faults.h"
#include "world/movies.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
namespace yard = bm::guarded_yard_state;

// The yard (mission 1, yard 0) from the app to the frame before it fills, and the step that fills it.
const std::string kToTheYard = "move 687.56744 -1100.0 24.782984\nwait 2 frames\n";
const char* const kFillTheYard = "move 687.56744 -1111.5 24.782984\n";

// Nothing of the mission left, the player back in control and the screen lit.
const std::string kAllBack = std::string(bmtest::kNothingLeft) + "wait until control within 300 frames\n" +
                             "wait until faded-in within 300 frames\nexpect state 0\n";

class MissionCreationFaults : public ResupplyMissionTest {
protected:
    std::string log() const {
        std::string all;
        for (const std::string& line : bmtest::allLogMessages(session)) all += line + "\n";
        return all;
    }
};

// A fault in a guard's set-up (after the ped is made, and after its blip is), and refused guards:
// the yard fills without the refused ones and a fault leaves nothing behind.
TEST_F(MissionCreationFaults, YardGuardsFaultedOrRefused) {
    startOwned(50);
    ASSERT_TRUE(play(bmtest::toTheMission("1 0", yard::kCall) + kToTheYard + "fault SET_PED_ACCURACY\n" + kFillTheYard +
                     "wait until state 0 within 200 frames\nwait 5 frames\n" + kAllBack))
        << err.str() << out.str();
    EXPECT_NE(log().find("back to state 0: injected fault in SET_PED_ACCURACY"), std::string::npos) << log();

    // The next yard: three of its guards refused, the mission goes on with the rest.
    ASSERT_TRUE(play(bmtest::toTheMission("1 0", yard::kCall) + kToTheYard + "refuse CREATE_PED 3\n" + kFillTheYard +
                     "wait until state " + std::to_string(yard::kDeliver) + " within 600 frames\nwait 2 frames\n"))
        << err.str() << out.str();
    const bm::MissionRecord& m = bm::mission();
    const std::size_t posts = bm::guardedYard(0).guards.size();
    EXPECT_EQ(m.entities.peds.size(), posts - 3);
}

// One guard refused after two were made: the yard fills with all the others.
TEST_F(MissionCreationFaults, AYardGuardRefusedAfterOthersIsTheOnlyOneLeftOut) {
    startOwned(50);
    ASSERT_TRUE(play(bmtest::toTheMission("1 0", yard::kCall) + kToTheYard + "refuse CREATE_PED after 2\n" +
                     kFillTheYard + "wait until state " + std::to_string(yard::kDeliver) +
                     " within 600 frames\nwait 2 frames\n"))
        << err.str() << out.str();
    const bm::MissionRecord& m = bm::mission();
    const std::size_t posts = bm::guardedYard(0).guards.size();
    EXPECT_EQ(m.entities.peds.size(), posts - 1);
    EXPECT_EQ(sim::pendingRefusals(), 0);
    // The third ped the yard asked for is the one the game did not make.
    std::vector<int> answers;
    for (const sim::Call& c : session.calls().find(n::CREATE_PED)) answers.push_back(c.resultInt());
    ASSERT_GE(answers.size(), 3u) << ::testing::PrintToString(answers);
    EXPECT_NE(answers[0], 0);
    EXPECT_NE(answers[1], 0);
    EXPECT_EQ(answers[2], 0);
}

// A fault in the contact's call, in each native of the phone's coming and going, at its first call
// once the call is answered or at its second (the phone put away at the call's end): every movie
// the phone asked for is let go.
struct CallFault {
    const char* native;
    bool atTheEnd;
};

class PhoneMovieFaults : public MissionCreationFaults, public ::testing::WithParamInterface<CallFault> {};

TEST_P(PhoneMovieFaults, EveryPhoneMovieIsLetGo) {
    const CallFault& c = GetParam();
    startOwned(50);
    ASSERT_TRUE(play(bmtest::fromTheDoorToTheApp(std::string(bmtest::kDoor) + " -134.16325") +
                     "random 1 0\nclick 3015\nclick 101\nwait until state " + std::to_string(yard::kCall + 1) +
                     " within 200 frames\nwait 10 frames\nphone answer\n" +
                     (c.atTheEnd ? "fault STOP_SCRIPTED_CONVERSATION\n" : "") + "fault " + c.native +
                     "\nwait until state 0 within 3000 frames\nphone wait\nwait 5 frames\n" + kAllBack))
        << err.str() << out.str();
    for (const auto& [handle, movie] : sim::world().movies) {
        if (movie.name.rfind("cellphone_", 0) == 0) {
            EXPECT_TRUE(movie.released) << movie.name;
        }
    }
}

const CallFault kCallFaults[] = {
    {"HAS_SCALEFORM_MOVIE_LOADED", false},
    {"HAS_SCALEFORM_MOVIE_LOADED", true},
    {"CALL_SCALEFORM_MOVIE_METHOD", false},
    {"CALL_SCALEFORM_MOVIE_METHOD", true},
    {"DESTROY_MOBILE_PHONE", false},
    {"DESTROY_MOBILE_PHONE", true},
    {"START_NEW_SCRIPT", false},
    {"START_NEW_SCRIPT", true},
    {"SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED", false},
};

void PrintTo(const CallFault& c, std::ostream* os) { *os << c.native << (c.atTheEnd ? " at the end" : ""); }

INSTANTIATE_TEST_SUITE_P(Natives, PhoneMovieFaults, ::testing::ValuesIn(kCallFaults),
                         [](const ::testing::TestParamInfo<CallFault>& info) {
                             std::string name = info.param.native;
                             std::erase(name, '_');
                             return name + (info.param.atTheEnd ? "AtTheEnd" : "");
                         });

// At delivery: the clear of the site's peds cut short in its last step (the clean-up after the
// fault removes none of their blips a second time), and the entry that follows cut short while it
// makes the desk chair. Nothing of the mission or of the premises is left held once the player is
// back outside.
class DeliveryFaults : public MissionCreationFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeliveryFaults, NothingIsLeftHeld) {
    const std::string native = GetParam();
    startOwned(50);
    ASSERT_TRUE(play(bmtest::toTheMission("1 0", yard::kCall) + kToTheYard + kFillTheYard + "wait until state " +
                     std::to_string(yard::kDeliver) + " within 600 frames\nwait 2 frames\n"))
        << err.str() << out.str();
    ASSERT_NE(sim::findEntity(bm::mission().missionVehicles.at(0)), nullptr) << out.str();
    const sim::Vec3 cargo = sim::findEntity(bm::mission().missionVehicles.at(0))->position;
    std::ostringstream atTheCargo;
    atTheCargo << "move " << cargo.x << ' ' << cargo.y << ' ' << cargo.z << "\n";
    ASSERT_TRUE(play(atTheCargo.str() + "enter vehicle nearest\nwait 2 frames\nfault " + native + "\nput vehicle " +
                     bmtest::kDeliveryPoint + "\nwait until state 0 within 600 frames\nwait 5 frames\n" +
                     bmtest::kNothingLeft))
        << err.str() << out.str();
    EXPECT_NE(log().find("injected fault in " + native), std::string::npos) << log();
    for (const auto& [handle, e] : sim::world().entities) {
        if (handle != sim::world().playerPed) {
            EXPECT_FALSE(sim::heldByScript(e)) << handle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DeliveryFaults,
                         ::testing::Values("REMOVE_RELATIONSHIP_GROUP", "SET_ENTITY_AS_MISSION_ENTITY"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, '_');
                             return name;
                         });

class SetUpCreationFaults : public MissionCreationFaults {
protected:
    void startSetUp() {
        session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nFirstTime=1\r\n");
        session.start();
    }
    // From the door to the set-up's title card, the call answered.
    static std::string toTheTitle(const std::string& before) {
        return bmtest::fromTheDoorToTheApp("51.55811 6485.7476 31.428875 -44.583473") + "click 3003\nclick 101\n" +
               "wait until state 11 within 200 frames\nwait 10 frames\nphone answer\n" +
               "wait until state 12 within 2000 frames\n" + before;
    }
};

// The crate's model never loads: the van comes without it, nothing is attached.
TEST_F(SetUpCreationFaults, TheVanComesWithoutACrateWhoseModelNeverLoaded) {
    startSetUp();
    ASSERT_TRUE(play(toTheTitle("missing model 0xA6E54878\n") +
                     "wait until state 13 within 2000 frames\nwait 1 frames\nexpect mission entities 1\n"))
        << err.str() << out.str();
    EXPECT_TRUE(session.calls().find(n::ATTACH_ENTITY_TO_ENTITY).empty());
    for (const sim::Call& c : session.calls().find(n::CREATE_OBJECT)) EXPECT_NE(c.slot(0), 0xA6E54878u);
    EXPECT_EQ(bm::business().firstTime, true);
}

// The title card's movie never loads: the card is given up after the asset wait and the set-up
// goes on to the van.
TEST_F(SetUpCreationFaults, ATitleCardWhoseMovieNeverLoadsIsLeftOut) {
    startSetUp();
    ASSERT_TRUE(play(bmtest::fromTheDoorToTheApp("51.55811 6485.7476 31.428875 -44.583473") +
                     "missing movie MIDSIZED_MESSAGE\nclick 3003\nclick 101\nwait until state 11 within 200 frames\n"
                     "wait 10 frames\nphone answer\nwait until state 13 within 2000 frames\n"))
        << err.str() << out.str();
    EXPECT_NE(log().find("Movie MIDSIZED_MESSAGE did not load within 10 s"), std::string::npos) << log();
}

// The van refused: the set-up ends as a caught fault does, naming the van.
TEST_F(SetUpCreationFaults, ARefusedVanEndsTheSetUpNamingIt) {
    startSetUp();
    ASSERT_TRUE(play(toTheTitle("refuse CREATE_VEHICLE\n") + "wait until state 0 within 2000 frames\nwait 5 frames\n" +
                     kAllBack))
        << err.str() << out.str();
    const std::string text = log();
    EXPECT_NE(text.find("Caught a fault in state 12, back to state 0: could not make the set-up's van"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("cut short by a fault"), std::string::npos) << text;
    EXPECT_TRUE(bm::business().firstTime);
}

class SaleCreationFaults : public SellTest {};

// The sale's package model never loads: the drop counts without a package; nothing is created
// from the model.
TEST_F(SaleCreationFaults, ADropWithoutItsPackageModelStillCounts) {
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kFlareDrop, 1))) << err.str();
    ASSERT_TRUE(run("missing model 0x79BE1729\n" + selltest::dropAt(bm::sell::kFlareDrop, 1, 1) +
                    "wait 700 frames\nexpect drops left 4\n"))
        << err.str();
    EXPECT_TRUE(session.calls().find(n::CREATE_PORTABLE_PICKUP).empty());
}

}  // namespace
