// The truck heist played from the app's offer: the lot, the truck with its crate among two
// vehicles and guards, the guards gone once the player sits in the truck, the health bar, the
// attacker vehicles in pairs, the load scaled by the truck's health, and the failure when the
// truck is wrecked or has no health left. Nothing of it stays in the world afterwards.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "host/natives.h"
#include "host/script_state.h"
#include "missions/mission_record.h"
#include "missions/truck_heist_mission.h"
#include "ped_combat.h"
#include "ped_state.h"
#include "resupply_fixture.h"
#include "world.h"

namespace {

namespace n = bm::native;

constexpr std::uint32_t kTruck = 0x98171BD3u;
constexpr std::uint32_t kCrate = 0xA6E54878u;
constexpr std::uint32_t kFirstGuard = 0x48C7A430u;
constexpr std::uint32_t kAttackerVehicle = 0x8E9254FBu;
constexpr std::uint32_t kAttackerCrew = 0x927F2323u;

// Lot 0, every guard of the first model; the player comes within 140 m of the lot, walks to the
// truck and gets in.
const std::string kToTheTruck =
    "label 0x97AB9D46 TRUCK\n"
    "road 150 250 112 0\n"            // where the attackers come from
    "move 139.67908 200 112.15514\n"  // 116 m from the lot point
    "wait until state 36 within 300 frames\n"
    "move 147.5 322 112\n"
    "enter vehicle nearest\n"
    "wait until state 37 within 300 frames\n"
    "wait 3 frames\n";  // the timer bars' textures load

const std::string kOpening = bmtest::toTheMission("3 0 0 0 0 0 0 0", 32);

int vehiclesOfModel(std::uint32_t model) {
    int found = 0;
    for (const auto& [handle, e] : sim::world().entities) {
        if (e.kind == sim::EntityKind::Vehicle && e.model == model) ++found;
    }
    return found;
}

class TruckHeist : public ResupplyMissionTest {};

TEST_F(TruckHeist, TheLoadScalesWithTheTrucksHealthOnArrival) {
    startOwned(0);
    const struct {
        int health;
        int supplies;  // after the delivery, from the supplies before it
    } cases[] = {{3000, 37}, {1000, 49}, {1, 49}, {1200, 64}};
    for (const auto& c : cases) {
        ASSERT_TRUE(play(kOpening + kToTheTruck + "damage vehicle health " + std::to_string(c.health) +
                         "\n"
                         "put vehicle -1460.4747 -385.5584 38.576054\n"
                         "wait until state 7 within 600 frames\n"
                         "wait until control within 600 frames\n"
                         "wait 1600 ms\n"
                         "expect field supplies " +
                         std::to_string(c.supplies) + "\nexpect relationship groups 0\n"))
            << c.health << "\n"
            << err.str();
        EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str() << c.health;
    }
    EXPECT_EQ(bm::business().totalResupplySuccess, 4);
}

TEST_F(TruckHeist, TheTruckStandsWithItsCrateAndGuardsThatVanishOnBoarding) {
    startOwned(0);
    ASSERT_TRUE(play(kOpening + "expect mission blips 1 route on\n"
                                "move 139.67908 200 112.15514\n"
                                "wait until state 36 within 300 frames\n"
                                "wait 1 frames\n"
                                "expect mission blips 1 sprite 501 colour 3 display 2\n"
                                "expect mission blips 1 display 0\n"
                                "expect mission entities 1 of 0x98171BD3\n"
                                "expect mission entities 1 of 0xA6E54878\n"
                                "expect mission entities 6 of 0x48C7A430\n"))
        << err.str();
    const auto& m = bm::mission();
    ASSERT_EQ(m.missionVehicles.size(), 3u);
    const int truck = m.missionVehicles[0];
    EXPECT_EQ(sim::findEntity(truck)->maxHealth, 3000);
    EXPECT_EQ(sim::findEntity(truck)->health, 3000);
    EXPECT_EQ(sim::findEntity(m.missionVehicles[2])->openDoors, std::set<int>{5});
    const auto attach = session.calls().last(n::ATTACH_ENTITY_TO_ENTITY);
    ASSERT_TRUE(attach);
    EXPECT_EQ(attach->i(0), m.missionObjects[0]);
    EXPECT_EQ(attach->i(1), truck);
    EXPECT_FLOAT_EQ(attach->f(4), -1.58f);
    for (const auto& guard : m.entities.peds) {
        EXPECT_EQ(guard.cleanupRange, 0.0f);
        EXPECT_EQ(sim::pedState().settings[guard.ped][n::SET_PED_ARMOUR], 100u);
    }

    ASSERT_TRUE(play(kToTheTruck + "expect mission entities 0 of 0x48C7A430\nexpect bar 100 titled Michael - TRUCK\n"
                                   "expect help label 0xF4D7ABE1\nexpect mission blips 1 display 2 route on\n"))
        << err.str();
    for (const auto& guard : m.entities.peds) {
        const sim::Entity* e = sim::findEntity(guard.ped);
        ASSERT_TRUE(e);
        EXPECT_FLOAT_EQ(e->position.x, 9999.0f);
        EXPECT_FALSE(e->missionEntity);
    }
    ASSERT_TRUE(
        play("damage vehicle health 1200\nwait 1 frames\nexpect bar 40 titled Michael - TRUCK\n"
             "wait 4000 ms\nexpect no help\n"
             // Out of the truck: its blip again, the delivery point's hidden.
             "leave vehicle\nwait 1 frames\nexpect mission blips 1 sprite 501 display 2\n"
             "expect mission blips 0 route on\n"))
        << err.str();
}

TEST_F(TruckHeist, AttackersComeInPairsOnceTheLastPairIsBrokenUp) {
    startOwned(0);
    ASSERT_TRUE(play(kOpening + kToTheTruck + "wait 7900 ms\nexpect mission entities 0 of 0x8E9254FB\n")) << err.str();
    ASSERT_TRUE(
        play("wait 300 ms\nexpect mission entities 2 of 0x8E9254FB\nexpect mission entities 4 of 0x927F2323\n"
             // The lot was never alerted: the pair waits until one of its crew has seen the player.
             "expect chasers 0\nlet ped model 0x927F2323 see player\nwait 1600 ms\nexpect chasers 2\n"
             "expect mission entities 2 of 0x8E9254FB\n"))
        << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 2);
    // One pair broken up: the next follows at once, with no new wait.
    ASSERT_TRUE(play("kill ped model 0x927F2323\nkill ped model 0x927F2323\nwait 2 frames\n")) << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 2) << "half a pair left: no new wave";
    ASSERT_TRUE(
        play("kill ped model 0x927F2323\nkill ped model 0x927F2323\nwait 3 frames\n"
             "expect mission entities 2 of 0x8E9254FB\nexpect chasers 2\n"))
        << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 4);
    for (const auto& crew : bm::mission().entities.peds) {
        if (sim::findEntity(crew.ped) && sim::findEntity(crew.ped)->model == kAttackerCrew) {
            EXPECT_EQ(crew.cleanupRange, 300.0f);
            EXPECT_EQ(crew.blip.visibleRange, 300.0f);
        }
    }
}

TEST_F(TruckHeist, AWreckedTruckOrOneWithoutHealthFailsTheMission) {
    startOwned(0);
    for (const char* damage : {"damage vehicle health 0\n", "damage vehicle wreck\n"}) {
        ASSERT_TRUE(play(kOpening + kToTheTruck + damage +
                         "wait until state 0 within 60 frames\n"
                         "wait 1 frames\n"
                         "expect help label 0x57D93489\n"
                         "expect bar none\n"))
            << damage << err.str();
        EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str() << damage;
        // Out of the truck, to try again from the app.
        ASSERT_TRUE(play("leave vehicle\n")) << err.str();
    }
    EXPECT_EQ(bm::business().totalResupplyFailed, 2);
    EXPECT_EQ(bm::business().supplies, 0);
}

TEST(TruckHeistDecisions, ShareAndGuardModels) {
    const struct {
        int health, maxHealth;
        float share;
    } shares[] = {{3000, 3000, 1.5f}, {1000, 3000, 0.5f}, {1200, 3000, 0.6f}, {1, 3000, 0.0005f},
                  {0, 3000, 0.0f},    {-50, 3000, 0.0f},  {100, 0, 0.0f}};
    for (const auto& c : shares) {
        EXPECT_NEAR(bm::truckDeliveryShare(c.health, c.maxHealth), c.share, 1e-6f) << c.health << "/" << c.maxHealth;
    }
    EXPECT_EQ(bm::truckGuardModel(0), kFirstGuard);
    EXPECT_EQ(bm::truckGuardModel(1), kAttackerCrew);
    std::vector<std::size_t> guards;
    for (const auto& lot : bm::truckLots()) guards.push_back(lot.placements.size() - 3);
    EXPECT_EQ(guards, (std::vector<std::size_t>{6, 6, 7}));
}

}  // namespace
