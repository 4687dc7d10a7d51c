// The simulated game's zones and drivers as the plug-in meets them: a radius blip, a blip drawn at
// long distance, a road node laid by a scenario, a ped set to wander in its vehicle and moved with
// it, a driver made a police officer.
#include <gtest/gtest.h>

#include <sstream>

#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/road_nodes.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/driving.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Checks blips, road nodes and wandering drivers by mixing the plug-in's calls with scenario
// lines, each side acting on the same simulated world. Blips and peds are made through the plug-in
// and then reported or moved by a scenario; road nodes go the other way, laid by a scenario and
// found by the plug-in. run empties err for each text but lets out grow, so a report in out may
// come from any earlier text of the test.
class ZonesAndDrivers : public SimTest {
protected:
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "z.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ZonesAndDrivers, RadiusBlipsAndLongDistance) {
    session.start();
    const int zone = bm::invoke<int>(n::ADD_BLIP_FOR_RADIUS, 10.0f, 20.0f, 30.0f, 140.0f);
    const int point = bm::invoke<int>(n::ADD_BLIP_FOR_COORD, 1.0f, 2.0f, 3.0f);
    bm::invoke(n::SET_BLIP_MARKER_LONG_DISTANCE, point, true);
    ASSERT_TRUE(run("wait 1 frames\n")) << err.str();
    const sim::Blip& z = session.world().blips.at(zone);
    EXPECT_EQ((std::vector<float>{z.position.x, z.position.y, z.position.z, z.radius}),
              (std::vector<float>{10, 20, 30, 140}));
    EXPECT_FALSE(z.longDistance);
    // A blip made for a point has radius 0, which tells it apart from a zone.
    EXPECT_EQ(session.world().blips.at(point).radius, 0.0f);
    EXPECT_TRUE(session.world().blips.at(point).longDistance);
    EXPECT_NE(out.str().find("at 10.0, 20.0, 30.0, radius 140 m"), std::string::npos) << out.str();
}

TEST_F(ZonesAndDrivers, RoadNodesLaidByAScenario) {
    session.start();
    ASSERT_TRUE(run("road 100 200 20 45\nroad 400 200 20 90\n")) << err.str();
    // The point lies 20 m from the first node and 280 m from the second, so the first must be
    // chosen, with its own heading of 45.
    const bm::Transform near = bm::roadNodeNear(bm::Vector3(120, 200, 20));
    EXPECT_EQ((std::vector<float>{near.position.x, near.position.y, near.rotation.z}),
              (std::vector<float>{100, 200, 45}));
    EXPECT_FALSE(run("road 1 2 3\n"));
    EXPECT_NE(err.str().find("usage: road X Y Z HEADING"), std::string::npos) << err.str();
}

TEST_F(ZonesAndDrivers, WanderingDriversMoveWithTheirVehicle) {
    session.start();
    const int vehicle = bm::createVehicle(0x17420102u, bm::Vector3(5, 5, 5), 0.0f, false);
    const int driver = bm::createPedInVehicle(vehicle, 0x231AF63Fu, 15);
    const int walker = bm::createPed(0x231AF63Fu, bm::Vector3(9, 9, 9), 0.0f);
    bm::invoke(n::TASK_VEHICLE_DRIVE_WANDER, driver, vehicle, 60.0f, 786603);
    bm::invoke(n::SET_PED_AS_COP, driver, true);
    // The reference below is taken with at, which throws when the driver is missing; ASSERT ends
    // the test first with a clear failure.
    ASSERT_EQ(sim::wanderingDrivers().count(driver), 1u);
    const sim::DriveWander& w = sim::wanderingDrivers().at(driver);
    EXPECT_EQ(w.vehicle, vehicle);
    EXPECT_EQ(w.speed, 60.0f);
    EXPECT_EQ(w.style, 786603);
    // Settings are kept by ped and then by the native that set them. The square brackets add a
    // missing entry as 0, so a call that was not recorded fails here without an exception.
    EXPECT_EQ(sim::pedState().settings[driver][n::SET_PED_AS_COP], 1u);

    // The driver is the first ped besides the player, the walker the second.
    ASSERT_TRUE(run("put ped index 0 300 400 50\nput ped index 1 -1 -2 -3\n")) << err.str();
    // Only the driver was put somewhere else, yet the vehicle must arrive with it.
    EXPECT_EQ(sim::findEntity(vehicle)->position.x, 300.0f);
    EXPECT_EQ(sim::findEntity(driver)->position.y, 400.0f);
    EXPECT_EQ(sim::findEntity(walker)->position.z, -3.0f);
    // Indexes start at 0 and just two peds besides the player exist, so 2 is the first one out of
    // range.
    EXPECT_FALSE(run("put ped index 2 0 0 0\n"));
    EXPECT_NE(err.str().find("there is no ped with index 2"), std::string::npos) << err.str();
    EXPECT_FALSE(run("put ped model 0x231AF63F 0 0 0\n"));
    EXPECT_NE(err.str().find("put ped index N X Y Z"), std::string::npos) << err.str();
}

}  // namespace
