// The gang brawl played from the app's offer: the door held unlocked, the wanted level held at
// zero and the weapons put away inside, fifteen gang members with the carrier among the first ten,
// the package, everything given back on collecting it, single attackers on the way home, and the
// door locked again however the mission ends.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "host/natives.h"
#include "host/script_state.h"
#include "missions/gang_brawl_mission.h"
#include "missions/mission_record.h"
#include "resupply_fixture.h"
#include "world/ped_combat.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

constexpr std::uint32_t kGang = 0x4F46D607u;
constexpr std::uint32_t kUnarmed = 0xA2719263u;
constexpr std::uint32_t kArmed = 0x958A4A8Fu;

const std::string kDoor = "-565.1712 276.6259 83.2863";

class GangBrawl : public ResupplyMissionTest {
protected:
    // Up to the door, unlocked from then on.
    void toTheDoor() {
        startOwned(0);
        ASSERT_TRUE(play(bmtest::toTheMission("5", bm::gang_brawl_state::kCall) + "expect door " + kDoor +
                         " locked\n"
                         "move -565.11804 230 83.01971\n"  // 43 m from the site point
                         "wait until state 49 within 10 frames\n"
                         "wait 2 frames\n"
                         "expect door " +
                         kDoor +
                         " unlocked\n"
                         "expect mission blips 1 route off\n"))
            << err.str();
    }
    // Stepping in with three stars: the carrier the third member, the seventh one armed.
    void stepIn() {
        ASSERT_TRUE(
            play("wanted level 3\nexpect wanted level 3\n"
                 "random 2 0 0 0 0 0 0 5 0 0 0 0 0 0 0 0\n"
                 "move -564.75195 277.48413 83.13639\n"
                 "wait until state 50 within 300 frames\n"
                 "wait 1 frames\n"))
            << err.str();
    }
};

TEST_F(GangBrawl, InsideTheWantedLevelIsHeldAtZeroAndTheWeaponsPutAwayUntilThePackageIsTaken) {
    toTheDoor();
    stepIn();
    ASSERT_TRUE(
        play("expect wanted level 0\nexpect weapon 0xA2719263\nexpect weapon switching forbidden\n"
             "expect help label 0xD09EE582\nexpect peds 15 of 0x4F46D607\n"
             "wanted level 2\nwait 1 frames\nexpect wanted level 0\n"
             "select weapon 0x1B06D571\nexpect weapon 0xA2719263\n"))
        << err.str();
    const auto& peds = bm::mission().entities.peds;
    ASSERT_EQ(peds.size(), 15u);
    EXPECT_EQ(bm::kBrawlCarrierPed.orEmptyIn(bm::mission()), peds[2].ped);
    for (std::size_t i = 0; i < peds.size(); ++i) {
        const auto& weapons = sim::pedCombat().weapons[peds[i].ped];
        EXPECT_EQ(weapons.count(i == 6 ? kArmed : kUnarmed), 1u) << i;
        EXPECT_EQ(weapons.count(0x13532244u), 0u) << i << ": no default weapon";
        const sim::Blip* blip =
            sim::world().blips.count(peds[i].blip.blip) ? &sim::world().blips.at(peds[i].blip.blip) : nullptr;
        if (i <= 9) {
            ASSERT_TRUE(blip) << i;
            EXPECT_EQ(blip->sprite, 432) << i;
            EXPECT_EQ(blip->nameLabel, "BLIP_ENEMY") << i;
        }
    }
    // The last five never carry it.
    for (int k = 10; k < 15; ++k) ASSERT_TRUE(play("kill ped index " + std::to_string(k) + "\n")) << err.str();
    ASSERT_TRUE(
        play("wait 4000 ms\nexpect state 50\nexpect no help\nexpect pickups 0\n"
             "kill ped index 2\nwait until state 51 within 3 frames\nwait 1 frames\n"
             "expect help label 0xC56EAB65\nexpect pickups 1\n"
             "expect weapon switching forbidden\n"
             "collect\nwait until state 52 within 3 frames\n"
             "expect weapon switching allowed\n"
             "select weapon 0x1B06D571\nexpect weapon 0x1B06D571\n"
             "wanted level 3\nexpect wanted level 3\n"
             "expect door " +
             kDoor +
             " unlocked\n"
             "wanted level 0\n"
             "move -1462.9211 -381.63074 38.85472\n"
             "wait until state 7 within 300 frames\n"
             "wait until control within 600 frames\n"
             "wait 1600 ms\n"
             "expect field supplies 25\n"
             "expect door " +
             kDoor +
             " locked\n"
             "expect relationship groups 0\nexpect pickups 0\nexpect wanted level 0\n"))
        << err.str();
    EXPECT_TRUE(play(bmtest::kNothingLeft)) << err.str();
    EXPECT_TRUE(bm::runtime().doorLocks.empty());
}

// The player respawned 4 km away during the fight: the gang is cleaned up, but not the member
// with the package, who is still there to be beaten when the player comes back.
TEST_F(GangBrawl, TheCarrierStaysInsideWhenThePlayerIsFarAway) {
    toTheDoor();
    stepIn();
    const int carrier = bm::kBrawlCarrierPed.orEmptyIn(bm::mission());
    ASSERT_TRUE(
        play("move 1839.6 3672.9 34.3\nwait 5 frames\nexpect state 50\nexpect mission entities 1 of 0x4F46D607\n"))
        << err.str();
    ASSERT_TRUE(sim::findEntity(carrier));
    EXPECT_TRUE(sim::heldByScript(*sim::findEntity(carrier)));
    ASSERT_TRUE(
        play("move -564.75195 277.48413 83.13639\nwait 2 frames\n"
             "kill ped index 2\nwait until state 51 within 3 frames\nwait 1 frames\nexpect pickups 1\n"))
        << err.str();
}

TEST_F(GangBrawl, OneAttackerAtATimeFollowsAPlayerWhoDrivesThePackageHome) {
    toTheDoor();
    stepIn();
    ASSERT_TRUE(
        play("kill ped index 2\nwait until state 51 within 3 frames\ncollect\n"
             "wait until state 52 within 3 frames\n"
             "road -565 320 83 0\nenter vehicle\nwait 4900 ms\nexpect mission entities 0 of 0x17420102\n"
             "wait 200 ms\nexpect mission entities 1 of 0x17420102\n"
             "wait 6000 ms\nexpect mission entities 1 of 0x17420102\n"))
        << err.str();
    int attackers = 0;
    for (const auto& [h, e] : sim::world().entities) attackers += e.model == 0x17420102u;
    EXPECT_EQ(attackers, 1) << "no second attacker while the first is active";
}

TEST_F(GangBrawl, AFaultInsideGivesBackTheWeaponsTheWantedLimitAndTheDoorLock) {
    toTheDoor();
    stepIn();
    ASSERT_TRUE(
        play("expect weapon switching forbidden\n"
             "fault BEGIN_TEXT_COMMAND_PRINT\nwait until state 0 within 5 frames\nwait 2 frames\n"
             "expect weapon switching allowed\nselect weapon 0x1B06D571\nexpect weapon 0x1B06D571\n"
             "wanted level 3\nexpect wanted level 3\n"
             "expect door " +
             kDoor + " locked\n" + bmtest::kNothingLeft))
        << err.str();
}

TEST_F(GangBrawl, TheDoorIsLockedAgainWhenTheMissionEndsAnyOtherWay) {
    toTheDoor();
    const std::size_t before = session.calls().count(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE);
    // A step that fails ends the mission: its clean-up gives the door its lock back.
    ASSERT_TRUE(
        play("fault BEGIN_TEXT_COMMAND_PRINT\nwait until state 0 within 5 frames\nwait 2 frames\n"
             "expect door " +
             kDoor + " locked\n" + bmtest::kNothingLeft))
        << err.str();
    EXPECT_TRUE(bm::runtime().doorLocks.empty());
    const auto relock = session.calls().last(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE);
    ASSERT_EQ(session.calls().count(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE), before + 1);
    EXPECT_EQ(relock->slot(0), 0x3B31D040u);
    EXPECT_EQ(relock->slot(4), 1u);
}

TEST(GangBrawlDecisions, WeaponsAndBlipsOfTheMembers) {
    for (int draw = 0; draw <= 5; ++draw) EXPECT_EQ(bm::gangMemberWeapon(draw), draw < 5 ? kUnarmed : kArmed) << draw;
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(bm::gangMemberSprite(i), i <= 9 ? 432 : -1) << i;
}

}  // namespace
