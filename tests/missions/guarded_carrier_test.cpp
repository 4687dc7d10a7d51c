// The guarded carrier played from the app's offer: the site with its crew and parked vehicle, the
// unmarked carrier, the package where it dies, the attacker waves while the player drives, the
// delivery on foot at the premises door; nothing of it left in the world afterwards.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "host/natives.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/mission_record.h"
#include "resupply_fixture.h"
#include "world/pickups.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

constexpr std::uint32_t kGuard = 0xC05E1399u;
constexpr std::uint32_t kParked = 0x92F5024Eu;
constexpr std::uint32_t kAttackerVehicle = 0xF9300CC5u;

class GuardedCarrier : public ResupplyMissionTest {
protected:
    // Site 1 (11 guards), the carrier the fourth of them.
    void toTheSite() {
        startOwned(90);
        ASSERT_TRUE(play(bmtest::toTheMission("4 1 3", bm::guarded_carrier_state::kCall) +
                         "expect mission blips 1 route on\n"
                         "move -1225.6934 -760 40.35752\n"  // 111.7 m from the site point
                         "wait until state 42 within 300 frames\n"
                         "wait 1 frames\n"))
            << err.str();
    }
    int carrier() const { return bm::kGuardedCarrierPed.orEmptyIn(bm::mission()); }
};

TEST_F(GuardedCarrier, TheCarrierDropsThePackageWhereItDiesAndTheDoorBooksIt) {
    toTheSite();
    ASSERT_TRUE(
        play("expect mission entities 11 of 0xC05E1399\nexpect mission entities 1 of 0x92F5024E\n"
             "expect mission blips 0 route on\n"))
        << err.str();
    const auto& peds = bm::mission().entities.peds;
    ASSERT_EQ(peds.size(), 11u);
    EXPECT_EQ(carrier(), peds[3].ped);
    const sim::Entity* parked = nullptr;
    for (const auto& [h, e] : sim::world().entities) {
        if (e.model == kParked) parked = &e;
    }
    ASSERT_TRUE(parked);
    EXPECT_FLOAT_EQ(parked->rotation.z, 98.26877f);

    // Every other guard dead changes nothing.
    for (int k : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        ASSERT_TRUE(play("kill ped index " + std::to_string(k) + "\n")) << err.str();
    }
    ASSERT_TRUE(play("wait 2 frames\nexpect state 42\nexpect pickups 0\n")) << err.str();

    // The carrier walked off before it fell: the package lies where it died.
    sim::findEntity(carrier())->position = sim::Vec3{-1190.0f, -690.0f, 40.0f};
    ASSERT_TRUE(
        play("kill ped index 3\nwait until state 43 within 3 frames\nwait 1 frames\nexpect pickups 1\n"
             "expect help label 0xC56EAB65\nexpect mission blips 1 sprite 501 colour 2\n"))
        << err.str();
    const std::vector<int> pickups = sim::pickupsInWorld();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_FLOAT_EQ(sim::findEntity(pickups[0])->position.x, -1190.0f);
    ASSERT_TRUE(play("wait 4000 ms\nexpect no help\nexpect state 43\n")) << err.str();

    ASSERT_TRUE(
        play("collect\nwait until state 44 within 3 frames\nwait 1 frames\n"
             "expect mission blips 1 route on\n"
             "move -1462.9211 -381.63074 38.85472\n"
             "wait until state 7 within 300 frames\n"
             "wait until control within 600 frames\n"
             "wait 1600 ms\n"
             "expect field supplies 100\n"))
        << err.str();
    EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str();
    EXPECT_EQ(bm::business().totalResupplySuccess, 1);
}

// A fault in the frame the package is collected, after the step saw it taken and removed it: the
// clean-up that follows removes nothing twice.
TEST_F(GuardedCarrier, AFaultAsThePackageIsCollectedLeavesNothingToDelete) {
    toTheSite();
    ASSERT_TRUE(
        play("kill ped index 3\nwait until state 43 within 3 frames\nwait 1 frames\nexpect pickups 1\n"
             "fault PLAY_SOUND_FRONTEND\ncollect\nwait until state 0 within 5 frames\nwait 5 frames\n"))
        << err.str();
    EXPECT_NE(out.str().find("Caught a fault in state 43, back to state 0: injected fault in PLAY_SOUND_FRONTEND"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(session.calls().count(n::REMOVE_PICKUP), 1u);
    EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str();
}

// A fault while a call is on screen: the mission ends in the frame of the fault (the phone is put
// away over the frames after, with nothing of the script held meanwhile). The clean-up never saw
// the package collected and removes its pickup, as the game's scripts end every pickup, so it is
// gone before the player could walk over it, and nothing of the mission is left.
TEST_F(GuardedCarrier, AFaultWhileACallIsOnScreenEndsTheMissionInItsFrame) {
    toTheSite();
    ASSERT_TRUE(play("kill ped index 3\nwait until state 43 within 3 frames\nwait 1 frames\nexpect pickups 1\n"))
        << err.str();
    int pickup = 0;
    for (const auto& [handle, e] : session.world().entities)
        if (e.kind == sim::EntityKind::Pickup) pickup = handle;
    ASSERT_NE(pickup, 0);
    ASSERT_TRUE(
        play("phone ring 2\nwait 2 frames\nfault GET_ENTITY_COORDS\nwait 1 frames\nexpect state 0\n"
             "expect pickups 0\nexpect phone hanging-up\nphone wait within 60 frames\nexpect phone idle\n"))
        << err.str();
    EXPECT_NE(out.str().find("Caught a fault in state 43, back to state 0: injected fault in GET_ENTITY_COORDS"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(sim::collectedPickups().empty());
    const std::vector<sim::Call> removed = session.calls().find(n::REMOVE_PICKUP);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].i(0), pickup);
    EXPECT_EQ(sim::findEntity(pickup), nullptr);
    EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str();
}

// A mission that does not end when the player dies: respawned far away (here 5 km from the site),
// the guards are cleaned up, but the carrier stays where it stood, so that the player can still
// come back, kill it and take the package.
TEST_F(GuardedCarrier, TheCarrierStaysAtTheSiteWhenThePlayerIsFarAway) {
    toTheSite();
    const sim::Vec3 stood = sim::findEntity(carrier())->position;
    ASSERT_TRUE(
        play("move 1839.6 3672.9 34.3\n"  // the hospital in the north
             "wait 5 frames\nexpect state 42\nexpect mission entities 1 of 0xC05E1399\n"))
        << err.str();
    const sim::Entity* kept = sim::findEntity(carrier());
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->position.x, stood.x);
    EXPECT_FLOAT_EQ(kept->position.y, stood.y);
    EXPECT_TRUE(sim::heldByScript(*kept));
    ASSERT_TRUE(
        play("move -1225.6934 -700 40.35752\nwait 2 frames\n"
             "kill ped index 3\nwait until state 43 within 3 frames\nwait 1 frames\nexpect pickups 1\n"))
        << err.str();
}

TEST_F(GuardedCarrier, DrivingHomeBringsAttackersInPairsAtMostEveryFiveSeconds) {
    toTheSite();
    ASSERT_TRUE(
        play("kill ped index 3\nwait until state 43 within 3 frames\ncollect\n"
             "wait until state 44 within 3 frames\n"
             "wait 6000 ms\nexpect mission entities 0 of 0xF9300CC5\n"  // on foot nobody comes
             "road -1225 -700 40 0\nenter vehicle\nwait 60 frames\nexpect mission entities 2 of 0xF9300CC5\n"
             "expect chasers 0\n"))
        << err.str();
    // The site was never alerted: they wait until one of them has seen the player (from close by).
    bringAttackersAlongside();
    ASSERT_TRUE(play("let ped index 11 see player\nwait 1600 ms\nexpect chasers 2\n")) << err.str();
    // The guards left at the site were handed back in the first frame of the drive home.
    for (std::size_t k = 0; k < 11; ++k) {
        const sim::Entity* e = sim::findEntity(bm::mission().entities.peds[k].ped);
        if (e) {
            EXPECT_FALSE(e->missionEntity) << k;
        }
    }
    auto attackers = [] {
        int n = 0;
        for (const auto& [h, e] : sim::world().entities) n += e.model == kAttackerVehicle;
        return n;
    };
    // Both drivers (the peds after the eleven guards) die at once: the next pair waits until five
    // seconds have passed since this one came.
    ASSERT_TRUE(play("kill ped index 11\nkill ped index 12\nwait 2000 ms\nexpect chasers 0\n")) << err.str();
    EXPECT_EQ(attackers(), 2);
    ASSERT_TRUE(play("wait 1000 ms\nexpect mission entities 2 of 0xF9300CC5\nexpect chasers 2\n")) << err.str();
    EXPECT_EQ(attackers(), 4);
    ASSERT_TRUE(
        play("leave vehicle\nmove -1462.9211 -381.63074 38.85472\nwait until state 7 within 300 frames\n"
             "expect relationship groups 0\nexpect pickups 0\n"))
        << err.str();
    EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str();
}

TEST(GuardedCarrierSites, CrewsOfElevenToTwentyFour) {
    std::vector<std::size_t> crews;
    for (const auto& site : bm::carrierSites()) crews.push_back(site.guards.size());
    EXPECT_EQ(crews, (std::vector<std::size_t>{14, 11, 24}));
}

}  // namespace
