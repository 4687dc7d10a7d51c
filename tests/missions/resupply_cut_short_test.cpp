// A resupply step cut short by a fault right after it created something: what it created is already
// in the mission's lists, so the clean-up that follows the fault hands it back to the game. Cut
// short in a creation itself, the model the creation requested is handed back too, and a blip the
// step removed before it is not removed a second time by the clean-up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/wanted_zone_mission.h"
#include "resupply_fixture.h"

namespace {

namespace zone = bm::wanted_zone_state;
namespace yard = bm::guarded_yard_state;
namespace carrier = bm::guarded_carrier_state;

struct CutShort {
    const char* name;
    const char* draws;  // the mission, then its zone or yard
    int startState;
    int faultState;         // the creating step's state, the mission's last own state before the one it sets
    const char* toTheStep;  // from the mission's first own state to the frame before the creating step
    const char* native;     // the first call after the creation
    const char* trigger;    // what makes the step run
};

// The wanted zone's driver (made a police officer after it is created) and its hidden
// delivery-point blip (hidden after it is added); the yard's hidden delivery-point blip.
const CutShort kCases[] = {
    {"DriverMadePolice", "0 1", zone::kCall, zone::kHoldZone,
     "move -1080 -700 19.36\nwait 1 frames\nwanted level 1\nroad -1050 -720 19.3 90\nwait 59900 ms\n", "SET_PED_AS_COP",
     "wait 300 ms\n"},
    {"ZoneDeliveryBlipHidden", "0 1", zone::kCall, zone::kHoldZone,
     "move -1080 -700 19.36\nwait 1 frames\nwanted level 1\nroad -1050 -720 19.3 90\nwait 59900 ms\n",
     "SET_BLIP_MARKER_LONG_DISTANCE", "wait 300 ms\n"},
    {"YardDeliveryBlipHidden", "1 0", yard::kCall, yard::kTravel, "move 687.56744 -1100.0 24.782984\nwait 2 frames\n",
     "SET_BLIP_MARKER_LONG_DISTANCE", "move 687.56744 -1111.5 24.782984\n"},
    // The zone's supply vehicle; the yard's supply vehicle after its blip went, then its first
    // guard; the carrier site's parked vehicle after the site's blip went.
    {"ZoneVehicleCreation", "0 1", zone::kCall, zone::kHoldZone,
     "move -1080 -700 19.36\nwait 1 frames\nwanted level 1\nroad -1050 -720 19.3 90\nwait 59900 ms\n", "CREATE_VEHICLE",
     "wait 300 ms\n"},
    {"YardVehicleCreation", "1 0", yard::kCall, yard::kTravel, "move 687.56744 -1100.0 24.782984\nwait 2 frames\n",
     "CREATE_VEHICLE", "move 687.56744 -1111.5 24.782984\n"},
    {"YardGuardCreation", "1 0", yard::kCall, yard::kTravel, "move 687.56744 -1100.0 24.782984\nwait 2 frames\n",
     "CREATE_PED", "move 687.56744 -1111.5 24.782984\n"},
    {"CarrierParkedVehicleCreation", "4 1 3", carrier::kCall, carrier::kTravel,
     "wait until state 41 within 300 frames\nwait 1 frames\n", "CREATE_VEHICLE", "move -1225.6934 -760 40.35752\n"},
};

void PrintTo(const CutShort& c, std::ostream* os) { *os << c.name; }

class ResupplyCutShort : public ResupplyMissionTest, public ::testing::WithParamInterface<CutShort> {};

TEST_P(ResupplyCutShort, NothingOfTheMissionIsLeft) {
    const CutShort& c = GetParam();
    startOwned(50);
    ASSERT_TRUE(
        play(bmtest::toTheMission(c.draws, c.startState) + c.toTheStep + "fault " + c.native + "\n" + c.trigger + R"(
wait until state 0 within 200 frames
wait 5 frames
)" + bmtest::kNothingLeft))
        << err.str() << out.str();
    // The fault came in the creating step.
    const std::string caught =
        "Caught a fault in state " + std::to_string(c.faultState) + ", back to state 0: injected fault in " + c.native;
    EXPECT_NE(out.str().find(caught), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Steps, ResupplyCutShort, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CutShort>& info) { return info.param.name; });

}  // namespace
