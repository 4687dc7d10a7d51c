// The guarded-yard resupply played as a player plays it: the offer, the call, the drive to the
// yard, the yard filling at 200 m (supply vehicle with its rear doors open, three parked vehicles,
// eight guards), the supply vehicle driven home, and the wreck; random trains off meanwhile.
#include "missions/guarded_yard_mission.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "resupply_fixture.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Yard 0's point is (687.56744, -1310.899, 24.782984).
const char* const kToTheYard = R"(
label 0x5546AADC Steal the supplies at ~a~.
label 0x124E9C0D the scrapyard
)";

const char* const kIntoTheYard = R"(
wait until state 23 within 1000 frames
wait 1 frames
expect subtitle text Steal the supplies at ~y~the scrapyard~w~.
expect mission blips 1 route on
move 486.56744 -1310.899 24.782984
wait 1 frames
expect state 23
expect mission entities 0
move 488.56744 -1310.899 24.782984
wait until state 24 within 100 frames
expect mission entities 12
expect mission entities 8 of 0x4117D39B
)";

class GuardedYardMission : public ResupplyMissionTest {
protected:
    // The entities of a model, in order of creation.
    std::vector<const sim::Entity*> ofModel(std::uint32_t model) const {
        std::vector<const sim::Entity*> out;
        for (const auto& [handle, e] : session.world().entities) {
            if (e.model == model) out.push_back(&e);
        }
        return out;
    }
};

TEST_F(GuardedYardMission, TheYardFillsAt200MetresAndTheSupplyVehicleIsDrivenHome) {
    startOwned(50);
    ASSERT_TRUE(
        play(std::string(kToTheYard) + bmtest::toTheTitleCard("1 0", bm::guarded_yard_state::kCall) + kIntoTheYard))
        << err.str() << out.str();
    EXPECT_GE(session.world().trainDeletions, 1);
    EXPECT_FALSE(session.world().randomTrains);

    // Each vehicle at its spot: the supply vehicle with its rear doors open; the one at spot 3
    // tipped over on its side, the one at spot 4 upright facing the rotation's heading.
    struct Placed {
        std::uint32_t model;
        std::vector<float> where;  // x, y, z, pitch, roll, heading
    };
    const std::vector<Placed> placed = {
        {0x07405E08u, {653.5683f, -1294.4589f, 21.906736f, 0, 0, 13.796621f}},
        {0x36DCFF98u, {671.255f, -1295.7963f, 23.479118f, 0, 0, 109.129944f}},
        {0x0E512E79u, {677.5794f, -1308.3054f, 23.887081f, 1.766855f, -90.171425f, 136.0652f}},
        {0x3D6AAA9Bu, {673.565f, -1282.387f, 25.373762f, 0, 0, 136.0652f}},
    };
    for (const Placed& p : placed) {
        const auto found = ofModel(p.model);
        ASSERT_EQ(found.size(), 1u) << std::hex << p.model;
        const sim::Entity& e = *found[0];
        EXPECT_EQ(
            (std::vector<float>{e.position.x, e.position.y, e.position.z, e.rotation.x, e.rotation.y, e.rotation.z}),
            p.where)
            << std::hex << p.model;
        const bool parked = p.model != 0x07405E08u;
        EXPECT_EQ(e.dynamic, parked) << std::hex << p.model;
    }
    EXPECT_EQ(ofModel(0x07405E08u)[0]->openDoors, (std::set<int>{2, 3}));
    EXPECT_TRUE(ofModel(0x07405E08u)[0]->missionEntity);

    // Eight guards at their posts, each with the firing pattern and full armour.
    std::vector<std::vector<float>> posts;
    for (const auto& [handle, e] : session.world().entities) {
        if (e.model != 0x4117D39Bu) continue;
        posts.push_back({e.position.x, e.position.y, e.position.z, e.rotation.z});
        EXPECT_EQ(sim::pedState().settings[handle][n::SET_PED_FIRING_PATTERN], 0xC6EE6B4Cu);
        EXPECT_EQ(sim::pedState().settings[handle][n::SET_PED_ARMOUR], 100u);
    }
    ASSERT_EQ(posts.size(), 8u);
    EXPECT_EQ(posts.front(), (std::vector<float>{669.31287f, -1317.5507f, 23.853142f, -101.53839f}));
    EXPECT_EQ(posts.back(), (std::vector<float>{663.45233f, -1297.29f, 22.911718f, -141.17639f}));

    // The guards' blips stay invisible until the player comes within 10 m of a guard.
    ASSERT_TRUE(play(R"(
wait 1 frames
expect mission blips 8 sprite 270 alpha 0
move 721.1445 -1311.828 26.300848
wait 1 frames
expect mission blips 1 sprite 270 alpha 255
expect mission blips 7 sprite 270 alpha 0
)")) << err.str()
     << out.str();

    ASSERT_TRUE(play(std::string(R"(
expect mission blips 1 sprite 501 colour 3 display 2
move 653.5683 -1294.4589 21.906736
enter vehicle nearest
wait 2 frames
expect mission blips 1 sprite 501 display 0
expect mission blips 1 sprite 1 display 2 route on
expect sound WAYPOINT_SET in HUD_FRONTEND_DEFAULT_SOUNDSET
leave vehicle
wait 2 frames
expect mission blips 1 sprite 501 display 2
expect mission blips 1 sprite 1 display 0 route off
enter vehicle nearest
wait 2 frames
drive to -1450 -385 38.6 at 300
put vehicle )") + bmtest::kDeliveryPoint +
                     bmtest::kSuppliesInside + "expect field supplies 75\n" + bmtest::kNothingLeft))
        << err.str() << out.str();
    EXPECT_TRUE(session.world().randomTrains);
    // Random trains run again once the screen has been dark for the 1000 ms wait on arrival,
    // before the booking (whose clean-up switches them on once more).
    const auto trains = session.calls().find(n::SET_RANDOM_TRAINS);
    ASSERT_GE(trains.size(), 2u);
    const sim::Call own = trains[trains.size() - 2];
    EXPECT_EQ(own.i(0), 1);
    int fadeFrame = -1;
    for (const sim::Call& c : session.calls().find(n::DO_SCREEN_FADE_OUT)) {
        if (c.index() < own.index()) fadeFrame = c.frame();
    }
    ASSERT_GE(fadeFrame, 0);
    EXPECT_GE((own.frame() - fadeFrame) * 16, 1000);
}

TEST_F(GuardedYardMission, AWreckedSupplyVehicleFailsAndTrainsRunAgain) {
    startOwned(50);
    ASSERT_TRUE(
        play(std::string(kToTheYard) + bmtest::toTheTitleCard("1 0", bm::guarded_yard_state::kCall) + kIntoTheYard + R"(
move 653.5683 -1294.4589 21.906736
enter vehicle nearest
wait 2 frames
damage vehicle wreck
wait until state 0 within 300 frames
expect field totalResupplyFailed 1
expect field supplies 50
)" + bmtest::kNothingLeft))
        << err.str() << out.str();
    EXPECT_TRUE(session.world().randomTrains);
}

// Each yard's name in the travel line and its point: the yard fills within 200 m of that point.
TEST_F(GuardedYardMission, EachYardHasItsNameAndPoint) {
    for (int yard = 0; yard < bm::kGuardedYardCount; ++yard) {
        const bm::GuardedYard& y = bm::guardedYard(yard);
        EXPECT_NE(y.nameLabel, 0u);
        EXPECT_EQ(y.guards.size(), 8u);
    }
    startOwned(50);
    ASSERT_TRUE(play(std::string("label 0x5546AADC Steal the supplies at ~a~.\nlabel 0xEADC80B6 the depot\n") +
                     bmtest::toTheTitleCard("1 2", bm::guarded_yard_state::kCall) + R"(
wait until state 23 within 1000 frames
wait 1 frames
expect subtitle text Steal the supplies at ~y~the depot~w~.
move 2617.6042 1424 27.002577
wait until state 24 within 100 frames
)")) << err.str()
     << out.str();
    EXPECT_EQ(ofModel(0x07405E08u).at(0)->position.x, 2617.9639f);
}

}  // namespace
