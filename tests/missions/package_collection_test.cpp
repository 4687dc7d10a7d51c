// The package of the three package missions (the courier hunt, the guarded carrier, the gang
// brawl) as the game hands it over: the carrier killed with the player 20 m away and with the
// player 400 m away (a sniper's kill), the package then walked to and collected. The pickup makes
// its object only once the player comes near; the package counts as taken only when the player has
// taken it, whatever its object does meanwhile, and once taken it is removed and nothing more is
// asked of it. A
// mission cut short while the package lies far off removes its pickup.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "business/business_state.h"
#include "host/natives.h"
#include "missions/courier_hunt_mission.h"
#include "missions/gang_brawl_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "resupply_fixture.h"
#include "world/pickups.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

struct PackageMission {
    const char* name;
    int supplies;           // at the start
    int suppliesDelivered;  // once the package is in
    std::string (*toTheCarrier)();
    int carrier;  // the carrier's ped index, as `kill ped index` counts
    int collectState;
    int deliverState;
};

std::string courierHunt() {
    // The Vagos couriers; the third carries the supplies.
    return bmtest::toTheTitleCard("2 1 2", bm::courier_hunt_state::kCall) +
           "wait until state 28 within 1000 frames\nwait 1 frames\n";
}

std::string guardedCarrier() {
    // Site 1, the carrier the fourth of its eleven guards.
    return bmtest::toTheMission("4 1 3", bm::guarded_carrier_state::kCall) +
           "move -1225.6934 -760 40.35752\nwait until state 42 within 300 frames\nwait 1 frames\n";
}

std::string gangBrawl() {
    // In through the door; the carrier the third of the gang.
    return bmtest::toTheMission("5", bm::gang_brawl_state::kCall) +
           "move -565.11804 230 83.01971\nwait until state 49 within 10 frames\nwait 2 frames\n"
           "random 2 0 0 0 0 0 0 5 0 0 0 0 0 0 0 0\nmove -564.75195 277.48413 83.13639\n"
           "wait until state 50 within 300 frames\nwait 1 frames\n";
}

const PackageMission kMissions[] = {
    {"CourierHunt", 50, 75, courierHunt, 2, bm::courier_hunt_state::kCollect, bm::courier_hunt_state::kDeliver},
    {"GuardedCarrier", 90, 100, guardedCarrier, 3, bm::guarded_carrier_state::kCollect,
     bm::guarded_carrier_state::kDeliver},
    {"GangBrawl", 0, 25, gangBrawl, 2, bm::gang_brawl_state::kCollect, bm::gang_brawl_state::kDeliver},
};

void PrintTo(const PackageMission& m, std::ostream* os) { *os << m.name; }

std::string at(const sim::Vec3& p, float east) {
    return std::to_string(p.x + east) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

class PackageMissionTest : public ResupplyMissionTest {
protected:
    // The mission up to the carrier's death with the player `away` metres east of it; returns
    // where the package dropped.
    sim::Vec3 killTheCarrierFrom(const PackageMission& m, float away) {
        startOwned(m.supplies);
        EXPECT_TRUE(play(m.toTheCarrier())) << err.str();
        const sim::Vec3 carrier = sim::findEntity(carrierPed(m))->position;
        EXPECT_TRUE(play("move " + at(carrier, away) + "\nwait 1 frames\nkill ped index " + std::to_string(m.carrier) +
                         "\nwait until state " + std::to_string(m.collectState) +
                         " within 3 frames\nwait 1 frames\nexpect pickups 1\n"))
            << err.str();
        const auto drop = session.calls().last(n::CREATE_PICKUP_ROTATE);
        EXPECT_TRUE(drop);
        if (!drop) return carrier;
        pickup = drop->resultInt();
        return sim::Vec3{drop->f(1), drop->f(2), drop->f(3)};
    }
    // The ped `kill ped index` means: the N-th besides the player, in order of creation.
    int carrierPed(const PackageMission& m) const {
        int k = 0;
        for (const auto& [handle, e] : session.world().entities) {
            if (e.kind != sim::EntityKind::Ped || handle == session.world().playerPed) continue;
            if (k++ == m.carrier) return handle;
        }
        return 0;
    }
    int pickup = 0;
};

class PackageCollected : public PackageMissionTest,
                         public ::testing::WithParamInterface<std::tuple<PackageMission, int>> {};

TEST_P(PackageCollected, OnlyOnceThePlayerHasWalkedToItAndTakenIt) {
    const PackageMission& m = std::get<0>(GetParam());
    const float away = static_cast<float>(std::get<1>(GetParam()));
    const sim::Vec3 drop = killTheCarrierFrom(m, away);
    ASSERT_NE(pickup, 0);
    const bool near = away <= sim::kDefaultPickupStreamRange;
    const std::string waiting = "expect state " + std::to_string(m.collectState) + "\nexpect pickups 1\n";
    ASSERT_TRUE(play("wait 300 frames\n" + waiting + "expect pickup objects " + (near ? "1" : "0") + "\n"))
        << err.str();

    // On foot towards it: from 100 m on the pickup shows its object, and it stays there all along.
    std::vector<float> steps = {300, 200, 120, 60, 20, 5};
    std::erase_if(steps, [&](float step) { return step >= away; });
    for (const float step : steps) {
        SCOPED_TRACE(step);
        const bool shows = step <= sim::kDefaultPickupStreamRange;
        ASSERT_TRUE(play("move " + at(drop, step) + "\nwait 30 frames\n" + waiting + "expect pickup objects " +
                         (shows ? "1" : "0") + "\n"))
            << err.str();
    }
    ASSERT_TRUE(sim::collectedPickups().empty());
    ASSERT_TRUE(play("collect\nwait until state " + std::to_string(m.deliverState) + " within 3 frames\n"))
        << err.str();
    ASSERT_EQ(sim::collectedPickups().size(), 1u);
    const int takenInFrame = sim::collectedPickups()[0].frame;

    // Asked of the pickup every frame; false until the frame the player took it.
    const std::vector<sim::Call> checks = session.calls().find(n::HAS_PICKUP_BEEN_COLLECTED);
    ASSERT_GE(checks.size(), 300u);
    for (std::size_t k = 0; k < checks.size(); ++k) {
        EXPECT_EQ(checks[k].i(0), pickup);
        EXPECT_EQ(checks[k].resultInt(), k + 1 == checks.size() ? 1 : 0) << "check " << k;
    }
    EXPECT_GE(checks.back().frame(), takenInFrame);
    EXPECT_EQ(session.calls().count(n::GET_PICKUP_OBJECT), 0u);
    EXPECT_EQ(session.calls().count(n::DOES_PICKUP_OBJECT_EXIST), 0u);

    ASSERT_TRUE(play("wanted level 0\nmove " + std::string(bmtest::kDoor) + bmtest::kSuppliesInside +
                     "expect field supplies " + std::to_string(m.suppliesDelivered) + "\n" + bmtest::kNothingLeft))
        << err.str();
    // Taken by the player, the pickup is removed in the frame the step saw it taken, as the game's
    // scripts end a pickup, and nothing more is asked of it.
    const std::vector<sim::Call> removed = session.calls().find(n::REMOVE_PICKUP);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].i(0), pickup);
    EXPECT_EQ(removed[0].frame(), checks.back().frame());
    EXPECT_GT(removed[0].index(), checks.back().index());
    for (const std::uint64_t hash : {n::HAS_PICKUP_BEEN_COLLECTED, n::GET_PICKUP_OBJECT, n::DOES_PICKUP_OBJECT_EXIST}) {
        for (const sim::Call& c : session.calls().find(hash)) EXPECT_LE(c.index(), checks.back().index());
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, PackageCollected,
                         ::testing::Combine(::testing::ValuesIn(kMissions), ::testing::Values(20, 400)),
                         [](const ::testing::TestParamInfo<std::tuple<PackageMission, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "From" +
                                    std::to_string(std::get<1>(info.param)) + "m";
                         });

class PackageWalkedAwayFrom : public PackageMissionTest, public ::testing::WithParamInterface<PackageMission> {};

// Seen lying there, its object standing, then left behind: 400 m off the pickup takes its object
// away, which is no sign that the player took it. The package waits with its blip on the pickup,
// shows its object again when the player comes back, and is collected and delivered once.
TEST_P(PackageWalkedAwayFrom, ItsObjectGoingWhileThePlayerIsFarIsNoCollection) {
    const PackageMission& m = GetParam();
    const sim::Vec3 drop = killTheCarrierFrom(m, 20.0f);
    ASSERT_NE(pickup, 0);
    const std::string waiting =
        "expect state " + std::to_string(m.collectState) + "\nexpect pickups 1\nexpect mission blips 1 sprite 501\n";
    ASSERT_TRUE(play("wait 2 frames\nexpect pickup objects 1\n" + waiting)) << err.str();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(play("move " + at(drop, 400.0f) + "\nwait 60 frames\nexpect pickup objects 0\n" + waiting +
                         "move " + at(drop, 5.0f) + "\nwait 30 frames\nexpect pickup objects 1\n" + waiting))
            << err.str();
    }
    ASSERT_TRUE(sim::collectedPickups().empty());
    ASSERT_TRUE(play("collect\nwait until state " + std::to_string(m.deliverState) +
                     " within 3 frames\nexpect mission blips 1 route on\nexpect pickups 0\n"))
        << err.str();
    ASSERT_TRUE(play("wanted level 0\nmove " + std::string(bmtest::kDoor) + bmtest::kSuppliesInside +
                     "expect field supplies " + std::to_string(m.suppliesDelivered) + "\n" + bmtest::kNothingLeft))
        << err.str();
    EXPECT_EQ(sim::collectedPickups().size(), 1u);
    EXPECT_EQ(bm::business().totalResupplySuccess, 1);
}

INSTANTIATE_TEST_SUITE_P(Missions, PackageWalkedAwayFrom, ::testing::ValuesIn(kMissions),
                         [](const ::testing::TestParamInfo<PackageMission>& info) { return info.param.name; });

class PackageLeft : public PackageMissionTest, public ::testing::WithParamInterface<PackageMission> {};

// A fault while the package lies 400 m off, without its object: the clean-up removes the pickup
// (deleting its object would find none, and the pickup would stay), and nothing of it is left.
TEST_P(PackageLeft, FarAwayWhenTheMissionEndsItsPickupIsRemoved) {
    const PackageMission& m = GetParam();
    const sim::Vec3 drop = killTheCarrierFrom(m, 400.0f);
    ASSERT_NE(pickup, 0);
    ASSERT_TRUE(
        play("wait 10 frames\nexpect pickup objects 0\nfault HAS_PICKUP_BEEN_COLLECTED\n"
             "wait until state 0 within 5 frames\nwait 5 frames\n"))
        << err.str();
    const std::vector<sim::Call> removed = session.calls().find(n::REMOVE_PICKUP);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].i(0), pickup);
    EXPECT_EQ(sim::findEntity(pickup), nullptr);
    ASSERT_TRUE(play(std::string(bmtest::kNothingLeft) + "expect pickups 0\n")) << err.str();
    // The player comes by later: no package makes its object there again.
    ASSERT_TRUE(play("move " + at(drop, 1.0f) + "\nwait 30 frames\nexpect pickups 0\nexpect pickup objects 0\n"))
        << err.str();
    EXPECT_TRUE(sim::collectedPickups().empty());
}

INSTANTIATE_TEST_SUITE_P(Missions, PackageLeft, ::testing::ValuesIn(kMissions),
                         [](const ::testing::TestParamInfo<PackageMission>& info) { return info.param.name; });

}  // namespace
