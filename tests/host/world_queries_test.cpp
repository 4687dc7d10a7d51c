// Finding objects and road nodes, and leaving a vehicle with its follow-up.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "host/leave_vehicle.h"
#include "host/nearest_object.h"
#include "host/road_nodes.h"
#include "sim_fixture.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Checks searches of the world and the timed steps after a vehicle exit, inside a simulated game
// session. Each test sets up entities, road nodes or a seated player directly in the simulated
// world, calls the host function, then compares its answer, the resulting world and the log of
// native calls. The vehicle exit spans frames: one call starts it and stores the vehicle in a
// shared slot, and a later update finishes it once enough game time has passed.
constexpr std::uint32_t kComputer = 0x1A4D5A21u;

class WorldQueries : public SimTest {};

TEST_F(WorldQueries, NearestObjectOfModelPrefersTheFirstListedOfATie) {
    using sim::EntityKind;
    EXPECT_EQ(bm::nearestObjectOfModel(kComputer, bm::Vector3(0, 0, 0)), -1);
    sim::createEntity(EntityKind::Object, 0x11111111u, sim::Vec3{1, 0, 0});  // nearer, other model
    // Created before the two ties, so picking the first listed match without comparing distances
    // would return this one, 50 away, instead of 10.
    const int far = sim::createEntity(EntityKind::Object, kComputer, sim::Vec3{50, 0, 0});
    const int tieA = sim::createEntity(EntityKind::Object, kComputer, sim::Vec3{0, 10, 0});
    const int tieB = sim::createEntity(EntityKind::Object, kComputer, sim::Vec3{0, -10, 0});
    // Same model and only 1 away, so it would win if the search did not keep to objects.
    sim::createEntity(EntityKind::Ped, kComputer, sim::Vec3{0, 1, 0});  // not an object
    EXPECT_EQ(bm::nearestObjectOfModel(kComputer, bm::Vector3(0, 0, 0)), tieA);
    EXPECT_NE(tieA, tieB);
    // x -1: measured from the player.
    sim::player().position = sim::Vec3{49, 0, 0};
    EXPECT_EQ(bm::nearestObjectOfModel(kComputer, bm::Vector3(-1.0f, 0, 0)), far);
    // The last distance question starts from x 49, the player's, so the -1 was replaced before
    // measuring. From there the object at x 50 is 1 away and the ties are about 50.
    const auto distance = session.calls().last(n::VDIST2);
    EXPECT_EQ(distance->f(0), 49.0f);
}

TEST_F(WorldQueries, OnlyTheFirst1024WorldObjectsAreSearched) {
    for (int i = 0; i < bm::kWorldObjectCapacity; ++i) {
        sim::createEntity(sim::EntityKind::Object, 0x11111111u, sim::Vec3{0, 0, 0});
    }
    // Lies exactly on the search point, so it would win at distance 0 if the search reached it.
    sim::createEntity(sim::EntityKind::Object, kComputer, sim::Vec3{0, 0, 0});  // the 1025th
    EXPECT_EQ(bm::nearestObjectOfModel(kComputer, bm::Vector3(0, 0, 0)), -1);
    EXPECT_EQ(session.calls().count(n::GET_ENTITY_MODEL), 1024u);
}

TEST_F(WorldQueries, RoadNodeNearOrTheFallbackFarFromRoads) {
    session.world().roadNodes = {{100, 100, 20, 33.5f}, {105, 100, 20, 90.0f}};
    // The second node is about 1.4 away and the first about 6.1, so the later entry has to win.
    // Its heading, 90, comes back as rotation z.
    const bm::Transform node = bm::roadNodeNear(bm::Vector3(106, 101, 20));
    EXPECT_EQ((std::vector<float>{node.position.x, node.position.y, node.position.z}),
              (std::vector<float>{105, 100, 20}));
    EXPECT_EQ((std::vector<float>{node.rotation.x, node.rotation.y, node.rotation.z}), (std::vector<float>{0, 0, 90}));
    const auto call = session.calls().last(n::GET_NTH_CLOSEST_VEHICLE_NODE_WITH_HEADING);
    EXPECT_EQ(call->i(3), 1);
    EXPECT_EQ(call->i(7), 1);
    EXPECT_EQ(call->f(8), 3.0f);
    EXPECT_EQ(call->i(9), 0);

    // Thousands of metres from both nodes, the query still returns an ordinary Transform, so a
    // caller gets no separate sign of failure.
    const bm::Transform fallback = bm::roadNodeNear(bm::Vector3(5000, 5000, 0));
    EXPECT_EQ((std::vector<float>{fallback.position.x, fallback.position.y, fallback.position.z}),
              (std::vector<float>{2016, 2017, 0}));
    EXPECT_EQ((std::vector<float>{fallback.rotation.x, fallback.rotation.y, fallback.rotation.z}),
              (std::vector<float>{52200, 52201, 88840}));
}

class LeaveVehicle : public SimTest {
protected:
    LeaveVehicle() : SimTest(eightMsFrames()) {}
    // Static because it runs in the constructor's initialiser, before the SimTest base exists. At
    // 8 ms, 1000 ms is 125 frames; at 16 ms it would be 62.5, and the exact limit could not be
    // hit.
    static sim::SessionOptions eightMsFrames() {
        sim::SessionOptions options;
        options.frameMs = 8;  // 1000 ms is a whole number of frames
        return options;
    }
    // Each call makes a new van and seats the player by writing the field, so no native call is
    // logged for it.
    int seatPlayerInVan() {
        const int van = sim::createEntity(sim::EntityKind::Vehicle, 0x9E7A8C0Eu, sim::Vec3{5, 5, 5});
        sim::player().vehicle = van;
        return van;
    }
};

TEST_F(LeaveVehicle, TheFollowUpRunsOnTheFirstFrameAfter1000Ms) {
    const int van = seatPlayerInVan();
    const int ped = session.world().playerPed;
    bm::leaveVehicle(ped, van);
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_PLAYER_CONTROL, n::SET_PLAYER_CONTROL, n::SET_PLAYER_CONTROL,
                                                n::CLEAR_PED_TASKS, n::TASK_LEAVE_VEHICLE}));
    const auto task = session.calls().last(n::TASK_LEAVE_VEHICLE);
    EXPECT_EQ((std::vector<int>{task->i(0), task->i(1), task->i(2)}), (std::vector<int>{ped, van, 64}));
    EXPECT_FALSE(session.world().playerState.control);
    EXPECT_EQ(sim::player().vehicle, 0);

    session.runFor(1000);
    bm::updateLeaveVehicle();  // exactly 1000 ms: nothing yet
    EXPECT_EQ(session.calls().count(n::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED), 0u);
    EXPECT_EQ(bm::leaveVehicleSlot().leavingVehicle, van);

    // One more frame makes 1008 ms, the first time past the limit, which is exclusive.
    session.runFrames(1);
    // Marks the log here so that the control calls made on leaving cannot satisfy the order check
    // below.
    const std::size_t from = session.calls().size();
    bm::updateLeaveVehicle();
    const auto locks = session.calls().find(n::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED);
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ((std::vector<int>{locks[0].i(0), locks[0].i(1), locks[0].i(2)}), (std::vector<int>{van, 0, 2}));
    EXPECT_EQ((std::vector<int>{locks[1].i(0), locks[1].i(1), locks[1].i(2)}), (std::vector<int>{van, 1, 2}));
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED, n::SET_PLAYER_CONTROL}, from));
    EXPECT_TRUE(session.world().playerState.control);
    EXPECT_EQ(bm::leaveVehicleSlot().leavingVehicle, -1);
    // With the slot back at -1, another update must make no native call at all, so the follow-up
    // happens once per exit.
    const std::size_t after = session.calls().size();
    bm::updateLeaveVehicle();
    EXPECT_EQ(session.calls().size(), after);
}

TEST_F(LeaveVehicle, ASecondCallReplacesTheVehicleAndTheScriptRunsTheFollowUp) {
    session.start();
    session.runFrames(2);
    bm::business().valid = true;  // the frame tail runs while the premises are owned
    const int first = seatPlayerInVan();
    bm::leaveVehicle(session.world().playerPed, first);
    session.runFor(500);
    const int second = seatPlayerInVan();
    bm::leaveVehicle(session.world().playerPed, second);
    // 1100 ms after the second call but 1600 ms after the first: a follow-up still pending for the
    // first van would have run by now and locked its doors.
    session.runFor(1100);
    EXPECT_TRUE(sim::findEntity(first)->doorLocks.empty());
    EXPECT_EQ(sim::findEntity(second)->doorLocks, (std::map<int, int>{{0, 2}, {1, 2}}));
    EXPECT_TRUE(session.world().playerState.control);
}

}  // namespace
