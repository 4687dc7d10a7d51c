// The courier hunt played as a player plays it: the offer, the call, three couriers driving about
// with enemy blips, couriers killed (two in one frame, the carrier first or last), the others let
// go, the package dropped where the carrier died, the police, the package collected and carried
// on foot to the premises door.
#include "missions/courier_hunt_mission.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/script_state.h"
#include "missions/wanted_zone_mission.h"
#include "resupply_fixture.h"
#include "world/driving.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

constexpr std::uint32_t kCourierVehicle = 0x17420102u;

const char* const kLabels = R"(
label 0xDD64F7ED Kill the ~a~~s~ who carries the supplies.
label 0x53DF0775 One of the couriers carries the supplies.
label 0x1F8CD2FD Vagos courier
label 0x4D252E2D Lost courier
label 0xB40871C2 Collect the ~a~.
label 0xC9F616E3 package
)";

class CourierHuntMission : public ResupplyMissionTest {
protected:
    // The couriers, in order of creation.
    std::vector<int> couriers(std::uint32_t model) const {
        std::vector<int> out;
        for (const auto& [handle, e] : session.world().entities) {
            if (e.kind == sim::EntityKind::Ped && e.model == model) out.push_back(handle);
        }
        return out;
    }
};

TEST_F(CourierHuntMission, TheCarrierDiesLastThePackageIsCarriedToTheDoor) {
    startOwned(50);
    // The Vagos couriers (variant 1); the third carries the supplies.
    ASSERT_TRUE(play(std::string(kLabels) + bmtest::toTheTitleCard("2 1 2", bm::courier_hunt_state::kCall) + R"(
wait until state 28 within 1000 frames
wait 1 frames
expect subtitle text Kill the Vagos courier~w~ who carries the supplies.
expect help label 0x53DF0775
expect mission blips 3 sprite 432 colour 1
expect mission entities 6
wait 5000 ms
expect no help
)")) << err.str()
     << out.str();

    // Three couriers of the variant, each at the wheel of the same model at its start, wandering.
    const std::vector<int> peds = couriers(0x231AF63Fu);
    ASSERT_EQ(peds.size(), 3u);
    const std::vector<std::vector<float>> starts = {{407.7027f, -1724.3843f, 28.755333f, -39.42804f},
                                                    {-1259.8275f, -906.925f, 10.79518f, -51.06348f},
                                                    {522.5589f, 84.68294f, 95.86258f, 66.872185f}};
    for (std::size_t i = 0; i < peds.size(); ++i) {
        const sim::Entity& ped = *sim::findEntity(peds[i]);
        const sim::Entity& vehicle = *sim::findEntity(ped.vehicle);
        EXPECT_EQ(vehicle.model, kCourierVehicle);
        EXPECT_EQ((std::vector<float>{vehicle.position.x, vehicle.position.y, vehicle.position.z, vehicle.rotation.z}),
                  starts[i]);
        EXPECT_EQ((std::vector<int>{ped.pedType, ped.seat}), (std::vector<int>{15, -1}));
        EXPECT_TRUE(ped.missionEntity && vehicle.missionEntity);
        ASSERT_EQ(sim::wanderingDrivers().count(peds[i]), 1u);
        EXPECT_EQ(sim::wanderingDrivers().at(peds[i]).vehicle, ped.vehicle);
        EXPECT_EQ(sim::wanderingDrivers().at(peds[i]).speed, 60.0f);
        EXPECT_EQ(sim::wanderingDrivers().at(peds[i]).style, 786603);
    }

    // Two couriers die in the same frame: handled in two frames, the lower index first. The
    // carrier has driven on before it dies; the package drops where it died.
    ASSERT_TRUE(play(R"(
kill ped index 1
kill ped index 0
wait 1 frames
expect state 28
expect mission blips 2 sprite 432
wait 1 frames
expect mission blips 1 sprite 432
expect mission entities 2
put ped index 2 300 200 40
kill ped index 2
wait 2 frames
expect state 30
expect wanted level 2
expect pickups 1
expect mission blips 1 sprite 501 colour 2
expect mission blips 1
wait 1 frames
expect subtitle text Collect the ~g~package~w~.
collect
wait 1 frames
expect state 31
expect sound PICK_UP in HUD_FRONTEND_DEFAULT_SOUNDSET
expect mission blips 1 route on
)" + std::string("move ") +
                     bmtest::kDoor + bmtest::kSuppliesInside + "expect field supplies 75\n" + bmtest::kNothingLeft))
        << err.str() << out.str();

    const auto drop = session.calls().last(n::CREATE_PICKUP_ROTATE);
    ASSERT_TRUE(drop);
    EXPECT_EQ((std::vector<float>{drop->f(1), drop->f(2), drop->f(3)}), (std::vector<float>{300, 200, 40}));
    // The package is watched by asking the pickup whether the player has taken it: nothing is asked
    // of its object, and once taken the pickup is removed and nothing more is asked of it.
    EXPECT_EQ(session.calls().count(n::GET_PICKUP_OBJECT), 0u);
    EXPECT_EQ(session.calls().count(n::DOES_PICKUP_OBJECT_EXIST), 0u);
    const std::vector<sim::Call> checks = session.calls().find(n::HAS_PICKUP_BEEN_COLLECTED);
    ASSERT_GE(checks.size(), 2u);
    for (const sim::Call& c : checks) EXPECT_EQ(c.i(0), drop->resultInt());
    EXPECT_EQ(checks.front().resultInt(), 0);  // lying there
    EXPECT_EQ(checks.back().resultInt(), 1);   // collected
    const std::vector<sim::Call> removed = session.calls().find(n::REMOVE_PICKUP);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].i(0), drop->resultInt());
    EXPECT_EQ(removed[0].frame(), checks.back().frame());
    // After the package's blip, the door's.
    const std::size_t packageBlip = session.calls().last(n::ADD_BLIP_FOR_PICKUP)->index();
    std::vector<float> door;
    for (const sim::Call& c : session.calls().find(n::ADD_BLIP_FOR_COORD)) {
        if (c.index() > packageBlip && door.empty()) door = {c.f(0), c.f(1), c.f(2)};
    }
    EXPECT_EQ(door, (std::vector<float>{-1462.9211f, -381.63074f, 38.85472f}));
    for (int ped : peds) EXPECT_TRUE(sim::findEntity(ped)->released);
}

TEST_F(CourierHuntMission, TheCarrierDyingFirstLetsTheOthersGo) {
    startOwned(50);
    ASSERT_TRUE(play(std::string(kLabels) + bmtest::toTheTitleCard("2 0 0", bm::courier_hunt_state::kCall) + R"(
wait until state 28 within 1000 frames
wait 1 frames
expect subtitle text Kill the Lost courier~w~ who carries the supplies.
wanted level 3
kill ped index 0
wait 2 frames
expect state 30
expect mission blips 0 sprite 432
expect mission entities 0 of 0x247502A9
expect mission entities 0 of 0x17420102
expect wanted level 3
)")) << err.str()
     << out.str();
    const std::vector<int> peds = couriers(0x247502A9u);
    ASSERT_EQ(peds.size(), 3u);
    for (int ped : peds) {
        EXPECT_TRUE(sim::findEntity(ped)->released);
        EXPECT_TRUE(sim::findEntity(sim::findEntity(ped)->vehicle)->released);
    }
    const auto drop = session.calls().last(n::CREATE_PICKUP_ROTATE);
    ASSERT_TRUE(drop);
    EXPECT_EQ((std::vector<float>{drop->f(1), drop->f(2), drop->f(3)}),
              (std::vector<float>{-885.178f, 1936.1699f, 147.18947f}));
}

// The package waits where it fell until the next mission's clean-up removes it.
TEST_F(CourierHuntMission, AnUncollectedPackageGoesWithTheNextCleanUp) {
    startOwned(50);
    ASSERT_TRUE(play(std::string(kLabels) + bmtest::toTheTitleCard("2 2 1", bm::courier_hunt_state::kCall) + R"(
wait until state 28 within 1000 frames
kill ped index 1
wait 2 frames
expect state 30
expect pickups 1
)")) << err.str()
     << out.str();
    bm::runtime().scriptState = bm::wanted_zone_state::kCall;
    ASSERT_TRUE(play("wait until state 16 within 200 frames\nexpect pickups 0\n" + std::string(bmtest::kNothingLeft)))
        << err.str() << out.str();
}

}  // namespace
