// The truck heist played from the app's offer: the lot, the truck with its crate among two
// vehicles and guards, the guards gone once the player sits in the truck, the health bar, the
// attacker vehicles in pairs, the load scaled by the truck's health, and the failure when the
// truck is wrecked or has no health left. Nothing of it stays in the world afterwards.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "business/production.h"
#include "host/natives.h"
#include "host/script_state.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/truck_heist_mission.h"
#include "resupply_fixture.h"
#include "world/ped_combat.h"
#include "world/ped_state.h"
#include "world/rules.h"
#include "world/world.h"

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

const std::string kOpening = bmtest::toTheMission("3 0 0 0 0 0 0 0", bm::truck_heist_state::kCall);

int vehiclesOfModel(std::uint32_t model) {
    int found = 0;
    for (const auto& [handle, e] : sim::world().entities) {
        if (e.kind == sim::EntityKind::Vehicle && e.model == model) ++found;
    }
    return found;
}

class TruckHeist : public ResupplyMissionTest {
public:
    using ResupplyMissionTest::err;
    using ResupplyMissionTest::play;
    using ResupplyMissionTest::session;
    using ResupplyMissionTest::startOwned;
};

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
    const int truck = bm::kCargoVehicle.in(m);
    EXPECT_EQ(sim::findEntity(truck)->maxHealth, 3000);
    EXPECT_EQ(sim::findEntity(truck)->health, 3000);
    EXPECT_EQ(sim::findEntity(bm::kHeistOpenDoorVehicle.in(m))->openDoors, std::set<int>{5});
    const auto attach = session.calls().last(n::ATTACH_ENTITY_TO_ENTITY);
    ASSERT_TRUE(attach);
    EXPECT_EQ(attach->i(0), bm::kHeistCrate.in(m));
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
             "expect chasers 0\n"))
        << err.str();
    // The lot was never alerted: the pair waits until one of its crew has seen the player (from close by).
    bringAttackersAlongside();
    ASSERT_TRUE(
        play("let ped model 0x927F2323 see player\nwait 1600 ms\nexpect chasers 2\n"
             "expect mission entities 2 of 0x8E9254FB\n"))
        << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 2);
    ASSERT_TRUE(play("kill ped model 0x927F2323\nkill ped model 0x927F2323\nwait 2 frames\n")) << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 2) << "half a pair left: no new wave";
    // The pair broken up about 10 s after boarding: the next comes 5 s after this one came, not
    // sooner.
    ASSERT_TRUE(
        play("kill ped model 0x927F2323\nkill ped model 0x927F2323\nwait 3 frames\n"
             "expect mission entities 0 of 0x8E9254FB\nwait 2500 ms\nexpect mission entities 0 of 0x8E9254FB\n"
             "wait 700 ms\nexpect mission entities 2 of 0x8E9254FB\nexpect chasers 2\n"))
        << err.str();
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 4);
    for (const auto& crew : bm::mission().entities.peds) {
        if (sim::findEntity(crew.ped) && sim::findEntity(crew.ped)->model == kAttackerCrew) {
            EXPECT_EQ(crew.cleanupRange, 300.0f);
            EXPECT_EQ(crew.blip.visibleRange, 300.0f);
        }
    }
}

// The lot not alerted, the driver's blip stands for his pair; shot at the wheel with his
// passenger still aboard, the vehicle's blip takes over: nothing is asked of his removed blip.
TEST_F(TruckHeist, ADriverShotBeforeTheAlertHandsTheGroupToTheVehiclesBlip) {
    startOwned(0);
    ASSERT_TRUE(
        play(kOpening + kToTheTruck + "wait 8200 ms\nexpect mission entities 2 of 0x8E9254FB\nexpect chasers 0\n"))
        << err.str();
    const bm::AttackerVehicle& group = bm::mission().entities.attackerVehicles.front();
    ASSERT_TRUE(group.blipDeferred);
    const int driver = bm::mission().entities.peds[static_cast<std::size_t>(group.driver)].ped;
    const int vehicleBlip = group.vehicleBlip;
    const std::size_t before = session.calls().size();
    sim::findEntity(driver)->health = 0;
    ASSERT_TRUE(play("wait 30 frames\n")) << err.str();
    EXPECT_FALSE(bm::mission().entities.attackerVehicles.front().finished) << "the passenger drives on";
    bool vehicleBlipShown = false;
    for (std::size_t k = before; k < session.calls().size(); ++k) {
        const sim::Call c = session.calls().at(k);
        if (c.hash() == n::SET_BLIP_ALPHA || c.hash() == n::SET_BLIP_DISPLAY) {
            EXPECT_NE(c.i(0), 0) << k;
        }
        if (c.hash() == n::SET_BLIP_DISPLAY && c.i(0) == vehicleBlip && c.i(1) == 2) vehicleBlipShown = true;
    }
    EXPECT_TRUE(vehicleBlipShown);
    EXPECT_TRUE(sim::ruleProblems().empty());
}

TEST_F(TruckHeist, AWreckedTruckOrOneWithoutHealthFailsTheMission) {
    startOwned(0);
    const struct {
        const char* damage;
        const char* endLine;  // why, as the log says
    } cases[] = {
        {"damage vehicle health 0\n", "Mission ended: resupply, truck heist, failed: the truck's health ran out"},
        {"damage vehicle wreck\n", "Mission ended: resupply, truck heist, failed: the truck was wrecked"}};
    for (const auto& [damage, endLine] : cases) {
        ASSERT_TRUE(play(kOpening + kToTheTruck + damage +
                         "wait until state 0 within 60 frames\n"
                         "wait 1 frames\n"
                         "expect help label 0x57D93489\n"
                         "expect bar none\n"))
            << damage << err.str();
        EXPECT_EQ(bmtest::logMessages(session).back(), endLine);
        EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str() << damage;
        // Out of the truck, to try again from the app.
        ASSERT_TRUE(play("leave vehicle\n")) << err.str();
    }
    EXPECT_EQ(bm::business().totalResupplyFailed, 2);
    EXPECT_EQ(bm::business().supplies, 0);
}

// Waves that cannot be placed (no road node near the player: the fallback point lies far beyond
// the crew's range) or cannot be given their vehicle (its model is not in the game): over a minute
// of the drive home no wave follows another in the same frame, never more than one pair is held,
// and nothing is left once the mission is over.
void playAMinuteOfUnplacedWaves(TruckHeist& t, const std::string& setUp, std::size_t vehiclesTried);

TEST_F(TruckHeist, WavesWithoutARoadNodeStayBoundedOverAMinute) {
    // Attempts 8 s after boarding and then every 5 s (11 within the minute): two vehicles each,
    // every one taken back at once.
    playAMinuteOfUnplacedWaves(*this, "", 22);
}

TEST_F(TruckHeist, WavesWithoutTheirVehicleModelStayBoundedOverAMinute) {
    playAMinuteOfUnplacedWaves(*this, "road 150 250 112 0\nmissing model 0x8E9254FB\n", 0);
}

void playAMinuteOfUnplacedWaves(TruckHeist& t, const std::string& setUp, std::size_t vehiclesTried) {
    t.startOwned(0);
    std::string toTheTruck = kToTheTruck;
    toTheTruck.replace(toTheTruck.find("road 150 250 112 0\n"), 19, "");
    ASSERT_TRUE(t.play(setUp + kOpening + toTheTruck)) << t.err.str();
    const std::size_t vehiclesBefore = t.session.calls().count(n::CREATE_VEHICLE);
    const std::size_t pedsBefore = t.session.calls().count(n::CREATE_PED);
    for (int second = 0; second < 60; ++second) {
        ASSERT_TRUE(t.play("wait 1000 ms\nexpect state 37\n")) << second << " s\n" << t.err.str();
        int vehiclesHeld = 0;
        int crewHeld = 0;
        for (const auto& [handle, e] : sim::world().entities) {
            if (!e.missionEntity) continue;
            vehiclesHeld += e.model == kAttackerVehicle;
            crewHeld += e.model == kAttackerCrew;
        }
        ASSERT_LE(vehiclesHeld, 2) << second << " s";
        ASSERT_LE(crewHeld, 4) << second << " s";
    }
    const std::size_t vehiclesCreated = t.session.calls().count(n::CREATE_VEHICLE) - vehiclesBefore;
    const std::size_t pedsCreated = t.session.calls().count(n::CREATE_PED) - pedsBefore;
    EXPECT_EQ(vehiclesCreated, vehiclesTried);
    EXPECT_EQ(pedsCreated, 0u) << "a crew without its vehicle or its road";
    EXPECT_EQ(vehiclesOfModel(kAttackerVehicle), 0) << "an unplaced vehicle is taken back at once";
    ASSERT_TRUE(t.play("damage vehicle wreck\nwait until state 0 within 60 frames\nwait 1 frames\n")) << t.err.str();
    EXPECT_TRUE(t.play(bmtest::kNothingLeft)) << t.err.str();
}

// The supplies a truck adds are 75 x health / (2 x 3000), floored, exactly; the share booked on
// arrival turns into just that many inside.
TEST(TruckHeistDecisions, TheLoadIsTheExactWholePartOfTheShare) {
    const struct {
        int health;
        int supplies;
    } cases[] = {{1, 0}, {80, 1}, {960, 12}, {1000, 12}, {1200, 15}, {2000, 25}, {2880, 36}, {2999, 37}, {3000, 37}};
    for (const auto& c : cases) {
        EXPECT_EQ(bm::truckDeliverySupplies(c.health, 3000), c.supplies) << c.health;
        bm::BusinessState& b = bm::business();
        b.supplies = 0;
        b.pendingSupplies = -1;
        b.setPendingDelivery(bm::truckDeliveryShare(c.health, 3000));
        bm::bookPendingDelivery();
        EXPECT_EQ(b.pendingSupplies, c.supplies) << c.health;
        EXPECT_NEAR(bm::truckDeliveryShare(c.health, 3000), 1.5 * c.health / 3000, 1e-6) << c.health;
    }
    // Every health of a 3000 truck, not only those listed.
    for (int health = 1; health <= 3000; ++health) {
        bm::BusinessState& b = bm::business();
        b.supplies = 0;
        b.setPendingDelivery(bm::truckDeliveryShare(health, 3000));
        bm::bookPendingDelivery();
        ASSERT_EQ(b.pendingSupplies, health / 80) << health;
    }
    bm::business() = bm::BusinessState{};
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
