// The wanted-zone resupply played as a player plays it: the steal-supplies offer, the call, the
// zone and its blips, a wanted level held for a minute inside (and the minute restarting), the
// supply vehicle on a road nearby with its driver, the drive home, and the wreck.
#include "missions/wanted_zone_mission.h"

#include <gtest/gtest.h>

#include "business/business_state.h"
#include "host/script_state.h"
#include "resupply_fixture.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

constexpr std::uint32_t kSupplyVehicle = 0xFDEFAEC3u;
constexpr std::uint32_t kDriver = 0x5E3DA4A4u;

// Zone 1's centre is (-1080.8608, -767.99457, 19.364182); a road runs 40 m east of it.
const char* const kLabels = R"(
label 0x5CA64E18 Go to the ~y~zone~w~.
label 0x6F83422B Get a wanted level.
label 0x1845543D The police must see you in the zone.
label 0x8B86E98F Stay wanted in the zone.
label 0x58CE2502 The supply vehicle is on a road nearby.
road -1040 -768 19.4 90
)";

// Inside the zone with one star: raised to three, the minute runs.
const char* const kIntoTheZone = R"(
wait until state 18 within 1000 frames
wait 1 frames
expect subtitle label 0x5CA64E18
expect mission blips 1 route on
expect mission blips 1 colour 5 alpha 64
move -941.8608 -767.99457 19.364182
wait 1 frames
expect subtitle label 0x6F83422B
expect help label 0x1845543D
expect mission blips 1 display 0 route off
wait 4000 ms
expect no help
wanted level 1
wait 1 frames
expect wanted level 3
expect subtitle label 0x8B86E98F
)";

class WantedZoneMission : public ResupplyMissionTest {};

TEST_F(WantedZoneMission, HeldForAMinuteTheVehicleIsDrivenHome) {
    startOwned(90);
    ASSERT_TRUE(play(std::string(kLabels) + bmtest::toTheTitleCard("0 1", bm::wanted_zone_state::kCall) + kIntoTheZone))
        << err.str() << out.str();
    // The centre blip with its route and the radius blip of 140 m, both at zone 1's centre.
    const auto radius = session.calls().last(n::ADD_BLIP_FOR_RADIUS);
    ASSERT_TRUE(radius);
    EXPECT_EQ((std::vector<float>{radius->f(0), radius->f(1), radius->f(2), radius->f(3)}),
              (std::vector<float>{-1080.8608f, -767.99457f, 19.364182f, 140.0f}));
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::ADD_BLIP_FOR_COORD, n::SET_BLIP_MARKER_LONG_DISTANCE, n::SET_BLIP_ROUTE, n::SET_BLIP_MARKER_LONG_DISTANCE,
         n::ADD_BLIP_FOR_RADIUS, n::SET_BLIP_COLOUR, n::SET_BLIP_ALPHA},
        session.calls().find(n::TRIGGER_MUSIC_EVENT).back().index()));

    ASSERT_TRUE(play(R"(
wait 59900 ms
expect state 18
wait 200 ms
expect state 19
wait 1 frames
expect help label 0x58CE2502
expect mission blips 1 sprite 501 colour 3 display 2
expect mission blips 1 display 0 route off
expect mission entities 1 of 0xFDEFAEC3
wait 6800 ms
expect help label 0x58CE2502
wait 300 ms
expect no help
)")) << err.str()
     << out.str();

    // The vehicle stands on the road node with its heading, not in the zone's centre, and its
    // driver sits at the wheel as a police officer.
    int vehicle = 0;
    int driver = 0;
    for (const auto& [handle, e] : session.world().entities) {
        if (e.model == kSupplyVehicle) vehicle = handle;
        if (e.model == kDriver) driver = handle;
    }
    ASSERT_NE(vehicle, 0);
    ASSERT_NE(driver, 0);
    const sim::Entity& v = *sim::findEntity(vehicle);
    EXPECT_EQ((std::vector<float>{v.position.x, v.position.y, v.position.z, v.rotation.z}),
              (std::vector<float>{-1040.0f, -768.0f, 19.4f, 90.0f}));
    EXPECT_TRUE(v.missionEntity);
    const sim::Entity& d = *sim::findEntity(driver);
    EXPECT_EQ((std::vector<int>{d.vehicle, d.seat, d.pedType}), (std::vector<int>{vehicle, -1, 6}));
    EXPECT_EQ(sim::pedState().settings[driver][n::SET_PED_AS_COP], 1u);

    ASSERT_TRUE(play(std::string(R"(
move -1040 -768 19.4
enter vehicle nearest
wait 2 frames
expect mission blips 1 sprite 501 display 0
expect mission blips 1 display 2 route on
drive to -1450 -385 38.6 at 300
put vehicle )") + bmtest::kDeliveryPoint +
                     bmtest::kSuppliesInside + "expect field supplies 100\nexpect field totalResupplySuccess 1\n" +
                     bmtest::kNothingLeft))
        << err.str() << out.str();
    // The driver was handed back to the game with the mission's other peds.
    ASSERT_NE(sim::findEntity(driver), nullptr);
    EXPECT_TRUE(sim::findEntity(driver)->released);
}

TEST_F(WantedZoneMission, TheMinuteRestartsOnLeavingTheZoneOrLosingTheLevel) {
    startOwned(50);
    ASSERT_TRUE(
        play(std::string(kLabels) + bmtest::toTheTitleCard("0 1", bm::wanted_zone_state::kCall) + kIntoTheZone + R"(
wait 59000 ms
move -940 -767.99457 19.364182
wait 1 frames
expect subtitle label 0x5CA64E18
expect mission blips 1 display 2 route on
move -1080 -767 19.4
wait 1 frames
expect mission blips 1 display 0 route off
wait 59000 ms
expect state 18
wanted level 0
wait 1 frames
expect subtitle label 0x6F83422B
wanted level 4
wait 1 frames
expect wanted level 4
wait 59500 ms
expect state 18
wait 600 ms
expect state 19
)")) << err.str()
     << out.str();
}

TEST_F(WantedZoneMission, AWreckedSupplyVehicleFailsTheMission) {
    startOwned(50);
    ASSERT_TRUE(
        play(std::string(kLabels) + bmtest::toTheTitleCard("0 1", bm::wanted_zone_state::kCall) + kIntoTheZone + R"(
wait 60100 ms
expect state 19
move -1040 -768 19.4
enter vehicle nearest
wait 2 frames
damage vehicle engine 0.9
wait until state 0 within 300 frames
wait 1 frames
expect help label 0x57D93489
expect field totalResupplyFailed 1
expect field supplies 50
)" + bmtest::kNothingLeft))
        << err.str() << out.str();
}

}  // namespace

namespace {

// The zone the briefing draws: its centre blip with the route and the 140 m radius blip there.
class WantedZoneChoice : public ResupplyMissionTest, public ::testing::WithParamInterface<int> {};

TEST_P(WantedZoneChoice, BlipsAtTheDrawnZone) {
    const std::vector<std::vector<float>> centres = {{796.96466f, -1436.0095f, 26.66267f},
                                                     {-1080.8608f, -767.99457f, 19.364182f},
                                                     {691.607f, 13.08708f, 84.19894f},
                                                     {1862.9344f, 3673.3938f, 33.853252f},
                                                     {-409.17163f, 6026.9927f, 30.730646f}};
    const int zone = GetParam();
    startOwned(50);
    ASSERT_TRUE(play(bmtest::toTheTitleCard("0 " + std::to_string(zone), bm::wanted_zone_state::kCall)))
        << err.str() << out.str();
    const auto radius = session.calls().last(n::ADD_BLIP_FOR_RADIUS);
    const auto centre = session.calls().last(n::ADD_BLIP_FOR_COORD);
    ASSERT_TRUE(radius && centre);
    EXPECT_EQ((std::vector<float>{radius->f(0), radius->f(1), radius->f(2)}), centres[zone]);
    EXPECT_EQ((std::vector<float>{centre->f(0), centre->f(1), centre->f(2)}), centres[zone]);
    EXPECT_EQ(radius->f(3), 140.0f);
}

INSTANTIATE_TEST_SUITE_P(EachOfFive, WantedZoneChoice, ::testing::Range(0, bm::kWantedZoneCount));

}  // namespace
