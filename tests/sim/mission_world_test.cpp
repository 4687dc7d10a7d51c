// What the later resupply missions need of the simulated game: the gang building's door and its
// lock state, the player's weapons, the additional map data loading over frames, a vehicle's
// maximum health and its doors; with the scenario lines that play and check them.
#include <gtest/gtest.h>

#include <sstream>

#include "host/invoke.h"
#include "host/player_control.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/ped_state.h"
#include "world/vehicle_chase.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

class MissionWorld : public SimTest {
protected:
    // Clears err before each run, so firstError() speaks of the latest run alone. out is not
    // cleared and keeps gathering the text of every run in the test.
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "w.scenario", out, err);
    }
    // Takes what stands before the first newline; with no newline, find gives npos and the whole
    // text is returned, so an empty err gives an empty string.
    std::string firstError() const { return err.str().substr(0, err.str().find('\n')); }
    std::ostringstream out;
    std::ostringstream err;
};

constexpr std::uint32_t kDoorModel = 0x3B31D040u;

TEST_F(MissionWorld, TheBuildingDoorStartsLockedAndTakesTheStateItIsGiven) {
    session.start();
    // Starts at -1, which is neither state used here (1 locked, 0 unlocked), so the 1 checked
    // below must have been written by the call.
    int lock = -1;
    float ratio = -1;
    bm::invoke(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, kDoorModel, -565.0f, 276.0f, 83.0f, &lock, &ratio);
    EXPECT_EQ(lock, 1);
    // This point lies about 0.7 m from the one given to the native, yet both must find the same
    // door.
    ASSERT_TRUE(run("expect door -565.17 276.63 83.29 locked\n")) << err.str();
    bm::invoke(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE, kDoorModel, -565.0f, 276.0f, 83.0f, 0, 0.0f, 0);
    ASSERT_TRUE(run("expect door -565.17 276.63 83.29 unlocked\n")) << err.str();

    // These cases rely on the door having been left unlocked above. Each run counts its lines from
    // 1, hence the ":1:" in every message.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect door -565.17 276.63 83.29 locked\n", "w.scenario:1: expected the door locked, it is unlocked"},
        {"expect door 0 0 0 locked\n", "w.scenario:1: no door within 2 m of the point"},
        {"expect door -565 276 83 shut\n", "w.scenario:1: malformed line; usage: expect door X Y Z locked|unlocked"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.line)) << c.line;
        EXPECT_EQ(firstError(), c.message) << c.line;
    }
}

// Forbidding switching swaps the held weapon for 0xA2719263. A select line during that time does
// not fail the scenario: it leaves the weapon as it is and writes a notice to out.
TEST_F(MissionWorld, WeaponsPutAwayStayAwayUntilSwitchingIsAllowedAgain) {
    session.start();
    ASSERT_TRUE(run("wait 1 frames\nexpect weapon 0x1B06D571\nexpect weapon switching allowed\n")) << err.str();
    bm::setWeaponSwitching(false);
    ASSERT_TRUE(
        run("expect weapon 0xA2719263\nexpect weapon switching forbidden\nselect weapon 0x1B06D571\n"
            "expect weapon 0xA2719263\n"))
        << err.str();
    EXPECT_NE(out.str().find("the game does not let the player switch weapons"), std::string::npos) << out.str();
    bm::setWeaponSwitching(true);
    ASSERT_TRUE(run("expect weapon switching allowed\nselect weapon 0x1B06D571\nexpect weapon 0x1B06D571\n"))
        << err.str();

    // From here the player holds 0x1B06D571 with switching allowed, so both expectations must
    // fail, each naming the state found.
    EXPECT_FALSE(run("expect weapon 0xA2719263\n"));
    EXPECT_EQ(firstError(), "w.scenario:1: expected the player to hold weapon 0xA2719263, it holds 0x1B06D571");
    EXPECT_FALSE(run("expect weapon switching forbidden\n"));
    EXPECT_EQ(firstError(), "w.scenario:1: expected weapon switching forbidden, it is allowed");
    EXPECT_FALSE(run("select weapon pistol\n"));
    EXPECT_EQ(firstError(), "w.scenario:1: not a weapon hash: pistol");
}

TEST_F(MissionWorld, MapDataIsPendingForTheLoadDelayAfterItIsAskedFor) {
    session.start();
    session.runFrames(1);
    EXPECT_FALSE(bm::invoke<bool>(n::ARE_ANY_CCS_PENDING));
    bm::invoke(n::ON_ENTER_MP);
    EXPECT_TRUE(bm::invoke<bool>(n::ARE_ANY_CCS_PENDING));
    // Stops one frame short of the delay: with a delay of 3, the data is still pending after 2
    // frames and done after the third.
    session.runFrames(session.world().loadDelayFrames - 1);
    EXPECT_TRUE(bm::invoke<bool>(n::ARE_ANY_CCS_PENDING));
    session.runFrames(1);
    EXPECT_FALSE(bm::invoke<bool>(n::ARE_ANY_CCS_PENDING));
}

TEST_F(MissionWorld, VehiclesKeepTheirMaximumHealthAndOpenDoors) {
    session.start();
    const int truck = sim::createEntity(sim::EntityKind::Vehicle, 0x98171BD3u, sim::Vec3{0, 10, 70});
    EXPECT_EQ(bm::invoke<int>(n::GET_ENTITY_MAX_HEALTH, truck), 200);
    bm::invoke(n::SET_ENTITY_MAX_HEALTH, truck, 3000);
    // 2500 lies above the starting maximum of 200, so the maximum is raised first; two different
    // numbers show that health and maximum are kept apart.
    bm::invoke(n::SET_ENTITY_HEALTH, truck, 2500, 0, 0);
    EXPECT_EQ(bm::invoke<int>(n::GET_ENTITY_MAX_HEALTH, truck), 3000);
    EXPECT_EQ(bm::invoke<int>(n::GET_ENTITY_HEALTH, truck), 2500);
    bm::invoke(n::SET_VEHICLE_DOOR_OPEN, truck, 5, false, true);
    // Compares the whole set, so a second door opened by mistake would fail too.
    EXPECT_EQ(sim::findEntity(truck)->openDoors, std::set<int>{5});
}

TEST_F(MissionWorld, AChasingDriverClosesInOnThePlayerUntilItDies) {
    session.start();
    session.runFrames(1);
    const int car = sim::createEntity(sim::EntityKind::Vehicle, 0x8E9254FBu, sim::Vec3{0, 200, 70});
    const int driver = sim::createEntity(sim::EntityKind::Ped, 0x927F2323u, sim::Vec3{0, 200, 70});
    const int passenger = sim::createEntity(sim::EntityKind::Ped, 0x927F2323u, sim::Vec3{0, 200, 70});
    // Seat -1 is the driver's; -2 means any free passenger seat.
    bm::invoke(n::SET_PED_INTO_VEHICLE, driver, car, -1);
    bm::invoke(n::SET_PED_INTO_VEHICLE, passenger, car, -2);
    // Sitting in the car does not count as a chase; the count rises only once the driver has the
    // task.
    ASSERT_TRUE(run("wait 1 frames\nexpect chasers 0\n")) << err.str();
    bm::invoke(n::TASK_VEHICLE_CHASE, driver, session.world().playerPed);
    // 20 m a second: 1 s brings it 20 m nearer, with its passenger.
    ASSERT_TRUE(run("wait 1000 ms\nexpect chasers 1\nexpect chasers 0 within 150\n")) << err.str();
    // The tolerance covers whole frames: at 16 ms each, 1000 ms takes 63 frames, or 1008 ms, which
    // is 20.16 m.
    EXPECT_NEAR(sim::findEntity(car)->position.y, 180.0f, 0.5f);
    EXPECT_NEAR(sim::findEntity(passenger)->position.y, sim::findEntity(car)->position.y, 1e-3f);
    // Ten seconds would cover 200 m, more than the 180 m left, so the car has to stop at the close
    // distance instead of driving through the player.
    ASSERT_TRUE(run("wait 10000 ms\nexpect chasers 1 within 12.5\n")) << err.str();
    EXPECT_NEAR(sim::findEntity(car)->position.y, sim::kChaseCloseDistance, 0.5f);  // the player stands at y 0
    // The driver was created before the passenger and is the ped meant by index 0; the passenger
    // left alive does not keep the chase going.
    ASSERT_TRUE(run("kill ped index 0\nwait 1 frames\nexpect chasers 0\n")) << err.str();
    EXPECT_FALSE(run("expect chasers 1\n"));
    EXPECT_EQ(firstError(), "w.scenario:1: expected 1 vehicles chasing the player, found 0");
}

}  // namespace
