// The hostile peds of a mission: the site's relationship group, how each ped is armed and set up,
// its enemy blip, what it notices and when the site turns hostile, attacker vehicles and their
// pursuit, the clean-up by distance, and the clear that hands everything back to the game.
#include "missions/mission_entity_manager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/random.h"
#include "host/vector3.h"
#include "missions/mission_record.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/cameras.h"
#include "world/ped_combat.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace n = bm::native;

namespace {

constexpr std::uint32_t kGuardModel = 0x9E08633Du;
constexpr std::uint32_t kVanModel = 0x9E7A8C0Eu;
constexpr std::uint32_t kPistol = 0x1B06D571u;

class EntityManagerTest : public SimTest {
protected:
    // With the player at the origin a guard's coordinates give its distance: guard(20) stands 20 m
    // away and guard(0, 30) stands 30 m away.
    void SetUp() override { sim::player().position = sim::Vec3{0, 0, 0}; }

    static bm::MissionEntityManager& mgr() { return bm::mission().entities; }
    static int playerPed() { return sim::world().playerPed; }

    // A mission guard as the missions add them.
    static bm::PedSetup guardSetup(float x, float y = 0.0f) {
        bm::PedSetup setup;
        setup.model = kGuardModel;
        setup.position = bm::Vector3(x, y, 0.0f);
        setup.heading = 90.0f;
        setup.weapon = kPistol;
        return setup;
    }
    // Returns a copy of the record as it was right after creation, or a default one when addPed
    // answers -1. The handles and the index in the copy stay usable, but fields that change later,
    // such as released or cleanupRange, have to be read from mgr().peds again.
    static bm::ManagedPed guard(float x, float y = 0.0f) {
        const std::int32_t index = mgr().addPed(guardSetup(x, y));
        return index < 0 ? bm::ManagedPed{} : mgr().peds[static_cast<std::size_t>(index)];
    }
    // The record of a vehicle group's member.
    static const bm::ManagedPed& crew(std::int32_t index) { return mgr().peds[static_cast<std::size_t>(index)]; }
    // Throws when the handle is gone from the world, so tests that expect a deletion ask the
    // entity map with count() instead.
    static sim::Entity& entity(int handle) { return sim::world().entities.at(handle); }

    // One frame of a running mission: the manager's update, then the game moves on.
    void frame() {
        // The update runs before the clock moves on, so what it did belongs to the time before the
        // step. That is why tests that need the moment of a shot take session.time() - 16 after
        // calling frame().
        mgr().update();
        session.runFrames(1);
    }
    // Runs whole frames, so it can overshoot by part of one: at 16 ms a frame, 1000 ms takes 63
    // frames and ends at 1008 ms.
    void runMs(int ms) {
        const int until = session.time() + ms;
        while (session.time() < until) frame();
    }

    // The alpha the blip was last given, if any.
    std::optional<int> lastAlpha(int blip, std::size_t from = 0) const {
        std::optional<int> alpha;
        for (const sim::Call& c : session.calls().find(n::SET_BLIP_ALPHA)) {
            if (c.index() >= from && c.i(0) == blip) alpha = c.i(1);
        }
        return alpha;
    }
    // The alpha the blip shows in the game.
    static int shownAlpha(int blip) { return sim::world().blips.at(blip).alpha; }
    std::size_t alphasSent(int blip, std::size_t from = 0) const {
        std::size_t n = 0;
        for (const sim::Call& c : session.calls().find(n::SET_BLIP_ALPHA)) n += c.index() >= from && c.i(0) == blip;
        return n;
    }
    std::vector<int> combatTargets(int ped) const {
        std::vector<int> targets;
        for (const sim::Call& c : session.calls().find(n::TASK_COMBAT_PED)) {
            if (c.i(0) == ped) {
                EXPECT_EQ(c.i(2), 0);
                EXPECT_EQ(c.i(3), 16);
                targets.push_back(c.i(1));
            }
        }
        return targets;
    }
};

TEST_F(EntityManagerTest, BeginNamesARandomGroupAndSetsItsRelationships) {
    std::uint32_t seed = 7;
    // The source reads the local seed by reference each time it is asked, so changing seed further
    // down is enough to get a different group name. A fixed seed keeps the name the same from run
    // to run.
    bm::setRandomSeedSource([&] { return seed; });
    mgr().begin(true);
    const std::optional<sim::Call> add = session.calls().last(n::ADD_RELATIONSHIP_GROUP);
    ASSERT_TRUE(add);
    const std::string name = add->text(0);
    ASSERT_EQ(name.size(), 12u);
    for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
    // Copied because the second begin replaces groupHash, and the removal check below needs the
    // hash of the first site.
    const std::uint32_t group = mgr().groupHash;
    EXPECT_EQ(group, sim::labelHash(name));
    EXPECT_EQ(sim::pedCombat().groups.count(group), 1u);
    EXPECT_TRUE(mgr().active && mgr().attackOnSight && mgr().extraCombatRange && mgr().perceptionEnabled);

    // Each row holds the arguments in call order: the relationship, then the two groups. The
    // direction matters: the first two outside groups are set from the site's group towards them,
    // the last three in both directions. Comparing whole lists pins the order and the number of
    // calls as well.
    const std::vector<std::vector<std::uint32_t>> relationships = {
        {5, group, 0},           {1, group, group},       {3, group, 0x02B8FA80u}, {3, group, 0x47033600u},
        {3, group, 0xF50B51B7u}, {3, 0xF50B51B7u, group}, {3, group, 0xA49E591Cu}, {3, 0xA49E591Cu, group},
        {3, group, 0xE3D976F3u}, {3, 0xE3D976F3u, group},
    };
    std::vector<std::vector<std::uint32_t>> seen;
    for (const sim::Call& c : session.calls().find(n::SET_RELATIONSHIP_BETWEEN_GROUPS)) {
        // The log hands arguments back as signed integers. Hashes from 0x80000000 up, such as
        // 0xF50B51B7, come out negative and must be cast back before they can match.
        seen.push_back({static_cast<std::uint32_t>(c.i(0)), static_cast<std::uint32_t>(c.i(1)),
                        static_cast<std::uint32_t>(c.i(2))});
    }
    EXPECT_EQ(seen, relationships);

    // A second begin clears the first site and its group; another seed gives another name.
    seed = 8;
    mgr().begin(false);
    ASSERT_TRUE(session.calls().last(n::REMOVE_RELATIONSHIP_GROUP));
    EXPECT_EQ(static_cast<std::uint32_t>(session.calls().last(n::REMOVE_RELATIONSHIP_GROUP)->i(0)), group);
    EXPECT_NE(session.calls().last(n::ADD_RELATIONSHIP_GROUP)->text(0), name);
    // One group is left, the second site's. Two would mean that begin had added a group without
    // removing the old one.
    EXPECT_EQ(sim::pedCombat().groups.size(), 1u);
    EXPECT_FALSE(mgr().perceptionEnabled);
}

// Every setting a new ped gets, in order, with its arguments as pushed.
TEST_F(EntityManagerTest, AddPedArmsAndSetsUpThePedInOrder) {
    struct Case {
        bool skipDefaultWeapon, extraCombatRange, perception;
        const char* name;
    } cases[] = {{false, true, true, nullptr}, {true, false, false, "GUARD_1"}, {false, true, true, "Boss"}};
    for (const Case& c : cases) {
        const std::string given = c.name ? c.name : "";
        SCOPED_TRACE(c.name ? c.name : "no name");
        mgr().begin(c.perception);
        mgr().extraCombatRange = c.extraCombatRange;
        int created = 0;
        const std::size_t from = session.calls().size();
        bm::PedSetup setup = guardSetup(5, 6);
        setup.position.z = 7;
        setup.heading = 33.0f;
        if (c.name) setup.blipName = c.name;
        setup.defaultWeapon = !c.skipDefaultWeapon;
        setup.onCreated = [&](int ped) { created = ped; };
        const std::int32_t index = mgr().addPed(setup);
        ASSERT_GE(index, 0);
        const bm::ManagedPed p = mgr().peds[static_cast<std::size_t>(index)];
        const int ped = p.ped;
        const int blip = p.blip.blip;
        const int g = static_cast<int>(mgr().groupHash);
        ASSERT_NE(ped, 0);
        EXPECT_EQ(created, ped);
        EXPECT_EQ(entity(ped).pedType, 26);
        EXPECT_FLOAT_EQ(entity(ped).rotation.z, 33.0f);

        using V = std::vector<std::uint64_t>;
        auto fl = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
        auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
        std::vector<std::pair<std::uint64_t, V>> want = {
            {n::SET_ENTITY_IS_TARGET_PRIORITY, {u(playerPed()), 1, 0}},
            {n::SET_ENTITY_AS_MISSION_ENTITY, {u(ped), 1, 1}},
            {n::REMOVE_ALL_PED_WEAPONS, {u(ped), 0}},
        };
        if (!c.skipDefaultWeapon) {
            want.push_back({n::GIVE_WEAPON_TO_PED, {u(ped), 0x13532244u, 25000, 1, 1}});
            want.push_back({n::SET_CURRENT_PED_VEHICLE_WEAPON, {u(ped), 0x13532244u}});
        }
        want.push_back({n::GIVE_WEAPON_TO_PED, {u(ped), kPistol, 25000, 1, 1}});
        want.push_back({n::SET_CURRENT_PED_WEAPON, {u(ped), kPistol, 1}});
        want.push_back({n::ADD_BLIP_FOR_ENTITY, {u(ped)}});
        want.push_back({n::SET_BLIP_SCALE, {u(blip), fl(0.7f)}});
        want.push_back({n::SET_BLIP_COLOUR, {u(blip), 1}});
        want.push_back({n::SET_BLIP_SPRITE, {u(blip), 270}});
        want.push_back({n::SET_PED_AS_ENEMY, {u(ped), 1}});
        want.push_back({n::SET_PED_COMBAT_ABILITY, {u(ped), 1}});
        want.push_back({n::SET_PED_COMBAT_MOVEMENT, {u(ped), 2}});
        for (int a : {5, 46, 38, 55, 52, 53, 0, 43, 13})
            want.push_back({n::SET_PED_COMBAT_ATTRIBUTES, {u(ped), u(a), 1}});
        want.push_back({n::SET_PED_COMBAT_ABILITY, {u(ped), 2}});
        if (c.extraCombatRange) want.push_back({n::SET_PED_COMBAT_MOVEMENT, {u(ped), 2}});
        want.push_back({n::SET_PED_ACCURACY, {u(ped), 75}});
        want.push_back({n::SET_PED_DROPS_WEAPONS_WHEN_DEAD, {u(ped), 0}});
        want.push_back({n::SET_PED_MONEY, {u(ped), 0}});
        want.push_back({n::SET_PED_TARGET_LOSS_RESPONSE, {u(ped), 1}});
        want.push_back({n::SET_PED_AI_BLIP_HAS_CONE, {u(ped), 0}});
        if (c.perception) {
            want.push_back({n::SET_PED_SEEING_RANGE, {u(ped), fl(40.0f)}});
            want.push_back({n::SET_PED_HEARING_RANGE, {u(ped), fl(0.0f)}});
        }
        want.push_back({n::SET_PED_VISUAL_FIELD_PERIPHERAL_RANGE, {u(ped), fl(10.0f)}});
        want.push_back({n::SET_PED_VISUAL_FIELD_CENTER_ANGLE, {u(ped), fl(15.0f)}});
        want.push_back({n::SET_PED_VISUAL_FIELD_MIN_ANGLE, {u(ped), fl(-50.0f)}});
        want.push_back({n::SET_PED_VISUAL_FIELD_MAX_ANGLE, {u(ped), fl(50.0f)}});
        for (int flag : {42, 397, 132, 249, 229, 395}) want.push_back({n::SET_PED_CONFIG_FLAG, {u(ped), u(flag), 1}});
        want.push_back({n::SET_PED_CONFIG_FLAG, {u(ped), 152, 0}});
        want.push_back({n::SET_PED_DIES_WHEN_INJURED, {u(ped), 1}});
        want.push_back({n::SET_PED_RELATIONSHIP_GROUP_HASH, {u(ped), u(g)}});
        want.push_back({n::SET_PED_TO_INFORM_RESPECTED_FRIENDS, {u(ped), fl(40.0f), 100}});
        want.push_back({n::SET_PED_KEEP_TASK, {u(ped), 1}});
        want.push_back({n::SET_ALLOW_LOCKON_TO_PED_IF_FRIENDLY, {u(ped), 0}});
        want.push_back({n::SET_PED_CAN_BE_TARGETTED, {u(ped), 1}});
        want.push_back({n::SET_BLIP_SPRITE, {u(blip), 270}});
        want.push_back({n::SET_PED_AS_ENEMY, {u(ped), 1}});

        std::set<std::uint64_t> watched;
        for (const auto& [hash, args] : want) watched.insert(hash);
        std::vector<std::pair<std::uint64_t, V>> seen;
        for (std::size_t k = from; k < session.calls().size(); ++k) {
            const sim::Call call = session.calls().at(k);
            if (!watched.count(call.hash())) continue;
            V args;
            for (int a = 0; a < call.argc(); ++a) args.push_back(call.slot(a));
            seen.push_back({call.hash(), args});
        }
        ASSERT_EQ(seen.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(seen[k], want[k]) << "call " << k;

        const sim::Blip& b = sim::world().blips.at(blip);
        EXPECT_EQ(b.nameLabel, given == "GUARD_1" ? "GUARD_1" : "");
        EXPECT_EQ(b.nameText, given == "Boss" ? "Boss" : "");
        EXPECT_EQ(sim::pedCombat().pedGroup.at(ped), mgr().groupHash);
        EXPECT_EQ(sim::pedCombat().weapons.at(ped).count(0x13532244u), c.skipDefaultWeapon ? 0u : 1u);
        EXPECT_EQ(p.index, index);
    }
    EXPECT_EQ(mgr().pedCount, 1);  // each begin cleared the site before
}

// Guards stand at their placements in order; each is given its firing pattern and armour, then the
// mission's own step, then hidden until close; the site stands guard once all are placed.
TEST_F(EntityManagerTest, SpawnGuardsPlacesEachGuardThenFinishesItInOrder) {
    constexpr std::uint32_t kOtherModel = 0x4117D39Bu;
    constexpr std::uint32_t kPattern = 0xC6EE6B4Cu;
    const std::vector<bm::Transform> placements = {
        bm::Transform(10, 0, 0, 0, 0, 30),
        bm::Transform(0, 12, 0, 0, 0, 60),
        bm::Transform(-9, 0, 0, 0, 0, 90),
    };
    // In the first case a firing pattern of 0 and an armour of 0 mean that no call is made for
    // them at all. The second case turns on each optional step.
    const struct Case {
        const char* name;
        std::uint32_t firingPattern;
        std::int32_t armour;
        bool hide, standGuard;
    } cases[] = {{"plain", 0, 0, false, false}, {"armed, hidden, standing", kPattern, 100, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr().begin(true);
        bm::GuardSetup setup;
        setup.ped.model = kGuardModel;
        setup.ped.weapon = kPistol;
        setup.firingPattern = c.firingPattern;
        setup.armour = c.armour;
        setup.hideUntilClose = c.hide;
        setup.standGuard = c.standGuard;
        // Changes the model of the middle guard alone. The model check below expects guard 2 to
        // have the common model again, so each guard must start from a fresh copy of the shared
        // set-up and not from the one changed for the guard before.
        setup.beforeEach = [](std::size_t k, bm::PedSetup& one) {
            if (k == 1) one.model = kOtherModel;
        };
        std::vector<std::pair<std::size_t, std::int32_t>> finished;
        std::vector<float> rangeWhenFinished;
        std::vector<std::size_t> callsWhenFinished;
        // Records what the mission's own step finds when it runs: the cleanup range at that moment
        // and the length of the call log. Both are needed to prove the order of steps, because the
        // final state alone would not show it.
        setup.afterEach = [&](std::size_t k, std::int32_t index) {
            finished.emplace_back(k, index);
            rangeWhenFinished.push_back(mgr().peds[static_cast<std::size_t>(index)].cleanupRange);
            callsWhenFinished.push_back(session.calls().size());
        };
        const std::size_t from = session.calls().size();
        mgr().spawnGuards(placements, setup);

        ASSERT_EQ(mgr().peds.size(), placements.size());
        EXPECT_EQ(finished, (std::vector<std::pair<std::size_t, std::int32_t>>{{0, 0}, {1, 1}, {2, 2}}));
        for (std::size_t k = 0; k < placements.size(); ++k) {
            const bm::ManagedPed& p = mgr().peds[k];
            const sim::Entity& e = entity(p.ped);
            EXPECT_FLOAT_EQ(e.position.x, placements[k].position.x);
            EXPECT_FLOAT_EQ(e.position.y, placements[k].position.y);
            EXPECT_FLOAT_EQ(e.rotation.z, placements[k].rotation.z);
            EXPECT_EQ(e.model, k == 1 ? kOtherModel : kGuardModel);
            // The range is still 450 m during the mission's step and 0 afterwards for a hidden
            // guard, so hiding comes after that step. The blip's visible range is 10 m less than
            // the cleanup range, 450 giving 440, and 0 for a hidden guard.
            EXPECT_EQ(rangeWhenFinished[k], 450.0f);
            EXPECT_EQ(p.cleanupRange, c.hide ? 0.0f : 450.0f);
            EXPECT_EQ(p.blip.visibleRange, c.hide ? 0.0f : 440.0f);
        }

        // The finishing calls, each against its ped, and the mission's step after them.
        std::vector<std::pair<std::uint64_t, int>> want;
        for (std::size_t k = 0; k < placements.size(); ++k) {
            const int ped = mgr().peds[k].ped;
            want.push_back({n::SET_PED_AS_ENEMY, ped});  // the last of the set-up
            if (c.firingPattern != 0) want.push_back({n::SET_PED_FIRING_PATTERN, ped});
            if (c.armour != 0) want.push_back({n::SET_PED_ARMOUR, ped});
            // The last call logged before the mission's step ran. With armour it is the armour
            // call; in the plain case nothing follows the set-up, so it is the closing enemy mark.
            const sim::Call before = session.calls().at(callsWhenFinished[k] - 1);
            EXPECT_EQ(before.hash(), c.armour != 0 ? n::SET_PED_ARMOUR : n::SET_PED_AS_ENEMY);
        }
        // The stand-guard orders form a block of their own behind all three guards. They are not
        // mixed in with the finishing calls of each guard.
        if (c.standGuard) {
            for (std::size_t k = 0; k < placements.size(); ++k)
                want.push_back({n::TASK_STAND_GUARD, mgr().peds[k].ped});
        }
        std::vector<std::pair<std::uint64_t, int>> seen;
        // Flips at each enemy mark: the first mark of a ped turns it on and is skipped, the second
        // turns it off and is recorded. A third mark per ped in the set-up would shift the pairing
        // for the peds after it.
        bool pastFirstEnemyMark = false;
        for (std::size_t k = from; k < session.calls().size(); ++k) {
            const sim::Call call = session.calls().at(k);
            const std::uint64_t h = call.hash();
            if (h == n::SET_PED_AS_ENEMY) {
                // Each ped is marked twice: early in its set-up and as its last call.
                pastFirstEnemyMark = !pastFirstEnemyMark;
                if (pastFirstEnemyMark) continue;
            } else if (h != n::SET_PED_FIRING_PATTERN && h != n::SET_PED_ARMOUR && h != n::TASK_STAND_GUARD) {
                continue;
            }
            seen.push_back({h, call.i(0)});
        }
        EXPECT_EQ(seen, want);
        if (c.armour != 0) {
            EXPECT_EQ(session.calls().last(n::SET_PED_ARMOUR)->i(1), 100);
        }
        if (c.firingPattern != 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(session.calls().last(n::SET_PED_FIRING_PATTERN)->i(1)), kPattern);
        }
    }
}

TEST_F(EntityManagerTest, NothingIsCreatedBeforeBeginOrAfterClear) {
    int created = 0;
    bm::PedSetup setup = guardSetup(1, 1);
    setup.onCreated = [&](int) { ++created; };
    // Before begin a request to add a ped is answered with -1, and the attacker vehicle that
    // follows must not run its callback either.
    EXPECT_EQ(mgr().addPed(setup), -1);
    mgr().addAttackerVehicle(kGuardModel, 2, kVanModel, [&](int) { ++created; });
    mgr().update();
    mgr().begin(true);
    guard(3);
    mgr().clear();
    // The log length after the clear. Adding a guard and updating from here on must make no native
    // call at all, not even one without effect.
    const std::size_t from = session.calls().size();
    guard(3);
    mgr().update();
    EXPECT_EQ(created, 0);
    EXPECT_EQ(session.calls().size(), from);
    EXPECT_TRUE(mgr().peds.empty());
    EXPECT_EQ(sim::world().entities.size(), 1u);  // the player alone
}

TEST_F(EntityManagerTest, ReactionDelayDecidesWhetherTheSiteIsAlerted) {
    struct Case {
        const char* what;
        int killSeerAtMs;       // -1: the guard who saw the player lives
        bool bodySeenByGuard1;  // guard 1 sees guard 0's body once it lies there
        bool sightBlocked;      // a wall between guard 0 and the player
        bool alerted;
        bm::AlertReason reason;
    } cases[] = {
        {"killed after 1 s", 1000, false, false, false, bm::AlertReason::kSawPlayer},
        {"survives", -1, false, false, true, bm::AlertReason::kSawPlayer},
        {"killed, body seen", 1000, true, false, true, bm::AlertReason::kSawBody},
        {"wall in between", -1, false, true, false, bm::AlertReason::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mgr().begin(true);
        const int seer = guard(20).ped;
        const int other = guard(-20).ped;
        const int third = guard(0, 30).ped;
        for (int k = 0; k < 3; ++k) mgr().hideUntilClose(k);
        sim::letPedSeePlayer(seer);
        if (c.sightBlocked) sim::pedCombat().sightBlocked.insert({seer, playerPed()});
        const int seenAt = session.time();
        int alertedAt = -1;
        while (session.time() < seenAt + 4000) {  // long enough for a second alert, which never comes
            if (c.killSeerAtMs >= 0 && session.time() >= seenAt + c.killSeerAtMs && entity(seer).health > 0) {
                entity(seer).health = 0;
                if (c.bodySeenByGuard1) sim::pedCombat().perceives.insert({other, seer});
            }
            frame();
            if (alertedAt < 0 && mgr().alerted) alertedAt = session.time();
        }
        EXPECT_EQ(mgr().alerted != 0, c.alerted);
        EXPECT_EQ(mgr().alertReason, c.reason);
        EXPECT_EQ(combatTargets(seer).empty(), c.sightBlocked);
        if (c.alerted) {
            // Every guard is ordered to attack the player once the delay after the first reaction ran out.
            const int reactedAt = c.bodySeenByGuard1 ? seenAt + c.killSeerAtMs : seenAt;
            EXPECT_GT(alertedAt, reactedAt + 1500);
            EXPECT_LE(alertedAt, reactedAt + 1500 + 3 * 16);
            for (int ped : {other, third}) {
                EXPECT_EQ(combatTargets(ped), std::vector<int>{playerPed()});
                EXPECT_TRUE(sim::pedCombat().fighting[ped].count(playerPed()));
            }
            EXPECT_FALSE(mgr().perceptionEnabled);
        } else {
            for (int ped : {other, third}) EXPECT_TRUE(combatTargets(ped).empty());
            EXPECT_TRUE(mgr().perceptionEnabled);
        }
        mgr().clear();
        session.calls().clear();
    }
}

// A guard notices a body within its seeing range (40 m, measured in the game's three
// dimensions) and in the very frame the body comes within it; one just beyond, or below him, goes
// unnoticed.
TEST_F(EntityManagerTest, AGuardNoticesABodyWithinItsSeeingRangeAndNoFarther) {
    const struct Case {
        const char* what;
        sim::Vec3 first, then;  // where the body lies, from the watching guard, before and after 5 frames
        bool noticed;
    } cases[] = {
        {"39.9 m", {39.9f, 0, 0}, {39.9f, 0, 0}, true},
        {"at the edge", {0, 40.0f, 0}, {0, 40.0f, 0}, true},
        {"40.1 m", {40.1f, 0, 0}, {40.1f, 0, 0}, false},
        {"39 m across, 10 m below", {39.0f, 0, -10.0f}, {39.0f, 0, -10.0f}, false},
        {"dragged from 45 m to 39 m", {45.0f, 0, 0}, {0, -39.0f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mgr().begin(true);
        const sim::Vec3 at{20.0f, 0, 0};
        const int watcher = guard(at.x).ped;
        const int body = guard(at.x + c.first.x, c.first.y).ped;
        entity(body).position = sim::Vec3{at.x + c.first.x, at.y + c.first.y, at.z + c.first.z};
        entity(body).health = 0;
        sim::pedCombat().perceives.insert({watcher, body});
        int noticedInFrame = -1;
        for (int k = 0; k < 10; ++k) {
            if (k == 5) entity(body).position = sim::Vec3{at.x + c.then.x, at.y + c.then.y, at.z + c.then.z};
            frame();
            if (noticedInFrame < 0 && mgr().alertReason == bm::AlertReason::kSawBody) noticedInFrame = k;
        }
        const bool moved = c.first.x != c.then.x || c.first.y != c.then.y;
        EXPECT_EQ(noticedInFrame, c.noticed ? (moved ? 5 : 0) : -1);
        EXPECT_EQ(sim::pedState().settings[watcher].count(n::SET_PED_HIGHLY_PERCEPTIVE), c.noticed ? 1u : 0u);
        mgr().clear();
        session.calls().clear();
    }
}

// The game is asked whether a guard sees a body only for the pairs within its reach: bodies far
// from every guard cost no sight test, however many guards look.
TEST_F(EntityManagerTest, OnlyGuardsWithinReachAreAskedWhetherTheySeeABody) {
    mgr().begin(true);
    std::vector<int> guards;
    for (int k = 0; k < 6; ++k) guards.push_back(guard(20.0f + 5.0f * k).ped);  // 20 to 45 m along x
    const int farBody = guard(200.0f).ped;
    const int nearBody = guard(30.0f, 30.0f).ped;  // 30 m to 42.4 m from the guards
    for (int b : {farBody, nearBody}) entity(b).health = 0;
    frame();  // the bodies are released
    for (int k = 0; k < 3; ++k) frame();
    std::set<std::pair<int, int>> asked;
    for (const sim::Call& c : session.calls().find(n::IS_TARGET_PED_IN_PERCEPTION_AREA)) {
        if (c.frame() == session.frame() - 1 && c.i(1) != playerPed()) asked.insert({c.i(0), c.i(1)});
    }
    std::set<std::pair<int, int>> expected;
    for (int k = 0; k < 6; ++k) {
        const float dx = 20.0f + 5.0f * k - 30.0f;
        if (dx * dx + 30.0f * 30.0f <= 40.5f * 40.5f) expected.insert({guards[k], nearBody});
    }
    EXPECT_EQ(asked, expected);
    EXPECT_FALSE(expected.empty());
}

TEST_F(EntityManagerTest, EnemyBlipFadesWithDistance) {
    mgr().begin(true);
    // Cleanup range 410: the blip is fully visible within 400 m and gone 10 m further.
    bm::PedSetup setup = guardSetup(0);
    setup.cleanupRange = 410.0f;
    const bm::ManagedPed p = mgr().peds[static_cast<std::size_t>(mgr().addPed(setup))];
    const struct {
        float d;
        int alpha;
    } cases[] = {{0.0f, 255}, {399.0f, 255}, {400.0f, 255}, {404.0f, 153}, {405.0f, 127}, {410.0f, 0}, {900.0f, 0}};
    int last = -1;
    for (const auto& c : cases) {
        entity(p.ped).position = sim::Vec3{c.d, 0, 0};
        const std::size_t from = session.calls().size();
        frame();
        EXPECT_EQ(shownAlpha(p.blip.blip), c.alpha) << c.d << " m";
        // Sent when it changes, not again when it stays.
        EXPECT_EQ(alphasSent(p.blip.blip, from), c.alpha == last ? 0u : 1u) << c.d << " m";
        last = c.alpha;
    }
}

// An alpha is sent when it changes, not every frame; a blip that is new, or was changed
// otherwise since, is sent its alpha again even when the value is the one sent before.
TEST_F(EntityManagerTest, ABlipsAlphaIsSentOnChangeAndAgainAfterItChangedHands) {
    sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    for (int mission = 0; mission < 2; ++mission) {
        SCOPED_TRACE(mission);
        mgr().begin(true);
        const bm::ManagedPed p = guard(50);  // hidden until close: alpha 0 at 50 m
        mgr().hideUntilClose(p.index);
        const std::size_t from = session.calls().size();
        for (int k = 0; k < 5; ++k) frame();
        // The game made the blip fully visible; the second mission's new blip is sent its 0 too.
        EXPECT_EQ(shownAlpha(p.blip.blip), 0);
        EXPECT_EQ(alphasSent(p.blip.blip, from), 1u);
        if (mission == 0) mgr().clear();
    }
    // A van near the player: before the alert the group drives the driver's blip, at 255.
    mgr().addAttackerVehicle(kGuardModel, 0, kVanModel, {});
    const bm::AttackerVehicle& g = mgr().attackerVehicles[0];
    const int driverBlip = crew(g.driver).blip.blip;
    for (int k = 0; k < 3; ++k) frame();
    EXPECT_EQ(shownAlpha(driverBlip), 255);
    EXPECT_EQ(alphasSent(driverBlip), 1u);
    sim::letPedSeePlayer(mgr().peds[0].ped);
    sim::world().entities.at(mgr().peds[0].ped).position = sim::Vec3{10, 0, 0};  // within its seeing range
    for (int k = 0; k < 200 && !mgr().alerted; ++k) frame();
    ASSERT_TRUE(mgr().alerted);
    // The blips changed hands and looks at the alert: both are sent their alpha in the next frame.
    const std::size_t afterAlert = session.calls().size();
    frame();
    EXPECT_EQ(alphasSent(driverBlip, afterAlert), 1u);
    EXPECT_EQ(alphasSent(g.vehicleBlip, afterAlert), 1u);
    EXPECT_EQ(shownAlpha(g.vehicleBlip), 255);
    const std::size_t later = session.calls().size();
    for (int k = 0; k < 3; ++k) frame();
    EXPECT_EQ(alphasSent(driverBlip, later), 0u);
    EXPECT_EQ(alphasSent(g.vehicleBlip, later), 0u);
}

TEST_F(EntityManagerTest, AShootingPedsBlipHoldsThenFades) {
    mgr().begin(true);
    const bm::ManagedPed p = guard(50);  // 50 m away and hidden until close: alpha 0 by distance
    mgr().hideUntilClose(p.index);
    frame();
    EXPECT_EQ(lastAlpha(p.blip.blip), 0);

    sim::makePedShoot(p.ped, 1);
    frame();
    EXPECT_EQ(lastAlpha(p.blip.blip), 255);
    // The frame has already advanced the clock, so the update that saw the shot ran 16 ms earlier.
    const int firstShot = session.time() - 16;
    runMs(1000);
    sim::makePedShoot(p.ped, 1);  // a second shot a second later starts the hold again
    frame();
    const int lastShot = session.time() - 16;
    ASSERT_GT(lastShot, firstShot);

    // Sample the alpha the blip shows at each moment after the last shot.
    struct Sample {
        // The blip holds 255 for 3000 ms and then fades over 1500 ms: at 3400 ms that is 255 *
        // 1100 / 1500 = 187, at 3750 ms 127, at 4400 ms 17. One frame costs about 3 steps of
        // alpha, hence the bands. The sample at 2990 ms also proves the restart, since it lies
        // about 4000 ms after the first shot, where the alpha would be near 85.
        int afterMs;
        int alphaAtLeast, alphaAtMost;
    } samples[] = {{2990, 255, 255}, {3400, 182, 188}, {3750, 122, 128}, {4400, 14, 20}, {4600, 0, 0}};
    for (const Sample& s : samples) {
        while (session.time() - 16 < lastShot + s.afterMs) frame();
        // A blip without any alpha call gives -1, which is below each lower bound and so fails.
        const int alpha = lastAlpha(p.blip.blip).value_or(-1);
        EXPECT_GE(alpha, s.alphaAtLeast) << s.afterMs << " ms";
        EXPECT_LE(alpha, s.alphaAtMost) << s.afterMs << " ms";
    }
}

TEST_F(EntityManagerTest, OwnRangesCleanUpAHiddenGuardNextToThePlayer) {
    mgr().begin(true);
    const bm::ManagedPed close = guard(2);
    const bm::ManagedPed normal = guard(100);
    const bm::ManagedPed far = guard(2600);
    // Hiding sets this guard's own cleanup range to 0, so even 2 m is too far once own ranges
    // count. The guard at 100 m keeps a range of 450 m and has to survive the same frame.
    mgr().hideUntilClose(close.index);
    frame();
    // Without own ranges only the guard beyond 2500 m goes.
    EXPECT_FALSE(mgr().peds[close.index].released);
    EXPECT_FALSE(mgr().peds[normal.index].released);
    EXPECT_TRUE(mgr().peds[far.index].released);

    mgr().useOwnRangesThisFrame();
    const std::size_t from = session.calls().size();
    frame();
    // The request holds for a single update. A mission that wants own ranges for longer has to ask
    // again each frame.
    EXPECT_FALSE(mgr().useOwnRanges);
    EXPECT_TRUE(mgr().peds[close.index].released);
    EXPECT_FALSE(mgr().peds[normal.index].released);  // its own range is 450 m
    const sim::Entity& moved = entity(close.ped);
    EXPECT_FLOAT_EQ(moved.position.x, 9999.0f);
    EXPECT_FLOAT_EQ(moved.position.y, 9999.0f);
    EXPECT_FALSE(moved.missionEntity);
    bool sawMove = false;
    for (const sim::Call& c : session.calls().find(n::SET_ENTITY_COORDS)) {
        // Skips moves made in the earlier frame and moves of other peds, so that the arguments
        // checked are those of the guard just cleaned up.
        if (c.index() < from || c.i(0) != close.ped) continue;
        sawMove = true;
        EXPECT_EQ((std::vector<int>{c.i(4), c.i(5), c.i(6), c.i(7)}), (std::vector<int>{1, 0, 0, 0}));
    }
    EXPECT_TRUE(sawMove);
    // The ped is moved far away first and handed to the game afterwards, so it does not stay
    // standing next to the player once the script has let go of it.
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_ENTITY_COORDS, n::SET_PED_AS_NO_LONGER_NEEDED}, from));
}

// A ped cleaned up while its blip holds after a shot: the blip still fades out with the hold, it
// does not stay at full alpha on the map for the rest of the mission.
TEST_F(EntityManagerTest, ABlipHeldByAShotFadesOutAfterThePedIsCleanedUp) {
    mgr().begin(true);
    const bm::ManagedPed p = guard(2);
    mgr().hideUntilClose(p.index);
    sim::makePedShoot(p.ped, 1);
    frame();
    ASSERT_EQ(lastAlpha(p.blip.blip), 255);
    // The hold is measured from this shot, not from the clean-up one frame later, so the clean-up
    // must not restart or cut short the fade.
    const int shot = session.time() - 16;
    mgr().useOwnRangesThisFrame();
    frame();
    ASSERT_TRUE(mgr().peds[p.index].released);
    EXPECT_EQ(lastAlpha(p.blip.blip), 255);  // the hold runs on
    while (session.time() - 16 < shot + 3750) frame();
    // Same point of the fade as for a living ped: 3750 ms is half of the 1500 ms after the hold,
    // which gives an alpha of 127.
    const int fading = lastAlpha(p.blip.blip).value_or(-1);
    EXPECT_GE(fading, 122);
    EXPECT_LE(fading, 128);
    while (session.time() - 16 < shot + 4600) frame();
    EXPECT_EQ(lastAlpha(p.blip.blip), 0);
    // Once faded the released ped is asked nothing more.
    const std::size_t from = session.calls().size();
    runMs(1000);
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        const sim::Call c = session.calls().at(k);
        // The first argument is a blip for the alpha call and a ped for the other two, so it is
        // compared with the handle that fits the native.
        const bool aboutIt = c.hash() == n::SET_BLIP_ALPHA ? c.i(0) == p.blip.blip
                             : c.hash() == n::IS_PED_SHOOTING || c.hash() == n::GET_ENTITY_HEALTH ? c.i(0) == p.ped
                                                                                                  : false;
        EXPECT_FALSE(aboutIt) << "call " << k;
    }
}

TEST_F(EntityManagerTest, AttackerVehicleSpawnsOnTheRoadWithItsCrewAndDeferredBlip) {
    // One road node on each side of the player, close to the 55 m point on that side. Their
    // positions and headings differ, so the place of the van shows which side was searched and
    // that it took the heading of the node.
    sim::world().roadNodes.push_back(sim::RoadNode{3, -54, 0, 180});
    sim::world().roadNodes.push_back(sim::RoadNode{-2, 56, 0, 10});
    for (bool lookingBehind : {false, true}) {
        SCOPED_TRACE(lookingBehind);
        sim::cameraState().gameplayLookingBehind = lookingBehind;
        mgr().begin(true);
        int created = 0;
        mgr().addAttackerVehicle(kGuardModel, 2, kVanModel, [&](int ped) { created = ped; });
        ASSERT_EQ(mgr().attackerVehicles.size(), 1u);
        const bm::AttackerVehicle& g = mgr().attackerVehicles[0];
        const sim::Entity& van = entity(g.vehicle);
        // The game's answer true puts it 55 m ahead, false behind.
        EXPECT_FLOAT_EQ(van.position.y, lookingBehind ? 56.0f : -54.0f);
        EXPECT_FLOAT_EQ(van.rotation.z, lookingBehind ? 10.0f : 180.0f);
        EXPECT_TRUE(van.missionEntity);
        // The van starts with a push: 50 in the y slot of the force vector. The six integers
        // checked last follow the force and offset vectors in the argument list.
        const std::optional<sim::Call> push = session.calls().last(n::APPLY_FORCE_TO_ENTITY);
        ASSERT_TRUE(push);
        EXPECT_EQ(push->i(0), g.vehicle);
        EXPECT_EQ(push->i(1), 3);
        EXPECT_FLOAT_EQ(push->f(3), 50.0f);
        EXPECT_EQ((std::vector<int>{push->i(8), push->i(9), push->i(10), push->i(11), push->i(12), push->i(13)}),
                  (std::vector<int>{0, 1, 1, 1, 0, 1}));

        // The variable keeps the handle from the last time the callback ran. It must be the
        // driver's, although two passengers were created with him.
        EXPECT_EQ(created, crew(g.driver).ped);
        EXPECT_EQ(entity(crew(g.driver).ped).vehicle, g.vehicle);
        // Seat -1 is the driver's seat and passengers count up from 0, in the order in which the
        // group lists them.
        EXPECT_EQ(entity(crew(g.driver).ped).seat, -1);
        ASSERT_EQ(g.passengers.size(), 2u);
        EXPECT_EQ(entity(crew(g.passengers[0]).ped).seat, 0);
        EXPECT_EQ(entity(crew(g.passengers[1]).ped).seat, 1);
        EXPECT_EQ(sim::pedCombat().weapons.at(crew(g.driver).ped).count(0xAF113F99u), 1u);
        EXPECT_EQ(sim::pedState().settings.at(crew(g.driver).ped).at(n::SET_DRIVER_ABILITY),
                  std::bit_cast<std::uint32_t>(0.15f));
        EXPECT_EQ(crew(g.driver).cleanupRange, 170.0f);
        // Holds the position of the group in attackerVehicles, so the first group is 0. A ped that
        // belongs to no vehicle has -1.
        EXPECT_EQ(crew(g.passengers[1]).vehicleGroup, 0);

        // Before the alert the driver's blip stands for the group; the vehicle's own is hidden.
        EXPECT_TRUE(g.blipDeferred);
        const sim::Blip& vehicleBlip = sim::world().blips.at(g.vehicleBlip);
        EXPECT_EQ(vehicleBlip.display, 0);
        EXPECT_EQ(vehicleBlip.sprite, 270);
        EXPECT_EQ(vehicleBlip.colour, 1);
        EXPECT_EQ(vehicleBlip.flashMs, 2000);
        const sim::Blip& driverBlip = sim::world().blips.at(crew(g.driver).blip.blip);
        EXPECT_EQ(driverBlip.display, 2);
        // Full size while it stands for the whole group, against 0.7 for an ordinary enemy. The
        // pursuit test below checks that it shrinks back at the alert.
        EXPECT_FLOAT_EQ(driverBlip.scale, 1.0f);
        EXPECT_EQ(sim::world().blips.at(crew(g.passengers[0]).blip.blip).display, 0);
        EXPECT_EQ(mgr().countActiveAttackerVehicles(), 1);
        EXPECT_FALSE(session.calls().last(n::TASK_VEHICLE_CHASE));
        mgr().clear();
    }
}

// The group's blip fades by the vehicle's distance. Before the alert that blip is the driver's,
// driven by the group rather than by the driver's own range (160 m).
TEST_F(EntityManagerTest, AVehicleBlipFadesOverFortyMetresBeyondFourHundred) {
    sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    const sim::Vec3 start = sim::player().position;
    for (bool perception : {false, true}) {
        SCOPED_TRACE(perception);
        // Back near the road, where the van can be placed.
        sim::player().position = start;
        mgr().begin(perception);
        mgr().addAttackerVehicle(kGuardModel, 0, kVanModel, {});
        ASSERT_EQ(mgr().attackerVehicles.size(), 1u);
        const bm::AttackerVehicle& g = mgr().attackerVehicles[0];
        const int blip = perception ? crew(g.driver).blip.blip : g.vehicleBlip;
        const struct {
            float d;
            int alpha;
        } cases[] = {{399.0f, 255}, {420.0f, 127}, {440.0f, 0}, {441.0f, 0}};
        for (const auto& c : cases) {
            // A chasing van closes in between frames: measure from where it stands now.
            const sim::Vec3 van = entity(g.vehicle).position;
            sim::player().position = sim::Vec3{van.x, van.y + c.d, van.z};
            frame();
            EXPECT_EQ(shownAlpha(blip), c.alpha) << c.d << " m";
        }
        mgr().clear();
    }
}

TEST_F(EntityManagerTest, PursuitStartsAtOnceOnAHostileSiteAndAtTheAlertOtherwise) {
    sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    for (bool perception : {false, true}) {
        SCOPED_TRACE(perception);
        // Without this the search for the last chase order could find one from the previous round
        // and report a pursuit before the alert.
        session.calls().clear();
        mgr().begin(perception);
        const int watcher = guard(10).ped;
        mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
        const bm::AttackerVehicle& g = mgr().attackerVehicles[0];
        const int driver = crew(g.driver).ped;
        const int passenger = crew(g.passengers[0]).ped;
        if (perception) {
            EXPECT_FALSE(session.calls().last(n::TASK_VEHICLE_CHASE));
            sim::letPedSeePlayer(watcher);
            // Long enough for the 1500 ms delay and the three frames of slack that the reaction
            // test allows, which together make 1548 ms.
            runMs(1600);
            ASSERT_TRUE(mgr().alerted);
            // The crew chases; it is not ordered into combat on foot.
            EXPECT_TRUE(combatTargets(driver).empty());
        }
        // From here on both kinds of site must look alike: the driver chases, the passenger
        // attacks from the vehicle and the vehicle's blip has taken over.
        const std::optional<sim::Call> chase = session.calls().last(n::TASK_VEHICLE_CHASE);
        ASSERT_TRUE(chase);
        EXPECT_EQ(chase->i(0), driver);
        EXPECT_EQ(chase->i(1), playerPed());
        const std::optional<sim::Call> attack = session.calls().last(n::ADD_VEHICLE_SUBTASK_ATTACK_PED);
        ASSERT_TRUE(attack);
        EXPECT_EQ(attack->i(0), passenger);
        EXPECT_FALSE(g.blipDeferred);
        // The vehicle blip shows the group; the driver's own is back to the small enemy blip, hidden in the van.
        EXPECT_EQ(sim::world().blips.at(g.vehicleBlip).display, 2);
        // Checked only here, because on a site that is hostile at once the group has no waiting
        // phase in which the driver's blip stands for it.
        if (perception) {
            const sim::Blip& driverBlip = sim::world().blips.at(crew(g.driver).blip.blip);
            EXPECT_FLOAT_EQ(driverBlip.scale, 0.7f);
            EXPECT_EQ(driverBlip.display, 0);
        }
        mgr().clear();
    }
}

// The missions send a new wave once the count falls to 0.
TEST_F(EntityManagerTest, GroupsBreakUpSoTheCountFallsToZero) {
    sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    mgr().begin(false);
    for (int k = 0; k < 3; ++k) mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    // A copy, not a reference: breaking up changes the manager's groups, while the checks below
    // still need the vehicles, drivers and passengers as they were at the start.
    std::vector<bm::AttackerVehicle> groups = mgr().attackerVehicles;
    frame();
    EXPECT_EQ(mgr().countActiveAttackerVehicles(), 3);

    // Group 0: its crew dies. Group 1: its van is wrecked. Group 2: the driver is killed and the
    // passenger gets out (detached at once, then the empty group breaks up).
    for (int ped : {crew(groups[0].driver).ped, crew(groups[0].passengers[0]).ped}) entity(ped).health = 0;
    // An engine health of 0 is enough for the van to count as wrecked. Its crew is still alive and
    // has to go on fighting on foot.
    entity(groups[1].vehicle).engineHealth = 0.0f;
    entity(crew(groups[2].driver).ped).health = 0;
    entity(crew(groups[2].passengers[0]).ped).vehicle = 0;
    // Separates the orders given by the break-up from those given when the crews were set up, so
    // that the search for cleared tasks finds new calls only.
    const std::size_t from = session.calls().size();
    frame();
    EXPECT_EQ(mgr().countActiveAttackerVehicles(), 0);
    for (const bm::AttackerVehicle& g : groups) {
        EXPECT_FALSE(entity(g.vehicle).missionEntity);  // released, not deleted
        EXPECT_EQ(sim::world().blips.at(g.vehicleBlip).display, 0);
    }
    // A live crew member on foot has its tasks cleared and is sent against the player.
    for (int ped : {crew(groups[1].driver).ped, crew(groups[2].passengers[0]).ped}) {
        for (const bm::ManagedPed& p : mgr().peds) {
            if (p.ped == ped) {
                EXPECT_EQ(p.vehicleGroup, -1);
            }
        }
        EXPECT_FALSE(sim::pedCombat().fighting[ped].empty());
        bool cleared = false;
        for (const sim::Call& c : session.calls().find(n::CLEAR_PED_TASKS))
            cleared |= c.index() >= from && c.i(0) == ped;
        EXPECT_TRUE(cleared);
    }
    // A second update over the broken-up groups must leave the count at 0, or the missions would
    // misjudge when to send the next wave.
    frame();
    EXPECT_EQ(mgr().countActiveAttackerVehicles(), 0);
}

TEST_F(EntityManagerTest, ClearHandsEverythingBackToTheGame) {
    sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    mgr().begin(true);
    guard(5);
    guard(3000);  // released by distance in the first frame
    const int dead = guard(8).ped;
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    entity(mgr().attackerVehicles[1].vehicle).engineHealth = 0.0f;  // broken up: released
    entity(dead).health = 0;
    frame();
    frame();
    ASSERT_EQ(mgr().countActiveAttackerVehicles(), 1);
    const int liveVan = mgr().attackerVehicles[0].vehicle;
    const int wreck = mgr().attackerVehicles[1].vehicle;
    const std::uint32_t group = mgr().groupHash;

    const std::size_t from = session.calls().size();
    mgr().clear();
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::DELETE_PED, n::DELETE_VEHICLE, n::SET_BLIP_DISPLAY, n::REMOVE_BLIP, n::REMOVE_RELATIONSHIP_GROUP}, from));
    EXPECT_EQ(static_cast<std::uint32_t>(session.calls().last(n::REMOVE_RELATIONSHIP_GROUP)->i(0)), group);
    // Nothing the site made is held any more: the peds it still held are deleted, the ones let go
    // before are the game's, the wreck too; no blip, no relationship group.
    for (const auto& [handle, e] : sim::world().entities) {
        if (handle == playerPed()) continue;
        EXPECT_FALSE(sim::heldByScript(e)) << handle;
        if (e.kind == sim::EntityKind::Ped) {
            EXPECT_TRUE(e.released) << handle;
        }
    }
    EXPECT_EQ(sim::world().entities.count(dead), 1u);  // released when it died, so not deleted
    EXPECT_EQ(sim::world().entities.count(liveVan), 0u);
    EXPECT_EQ(sim::world().entities.count(wreck), 1u);
    EXPECT_TRUE(sim::world().blips.empty());
    EXPECT_TRUE(sim::pedCombat().groups.empty());
    EXPECT_TRUE(mgr().peds.empty());
    EXPECT_TRUE(mgr().attackerVehicles.empty());
    EXPECT_FALSE(mgr().active);
    EXPECT_EQ(mgr().pedCount, 0);
    EXPECT_EQ(mgr().alertReason, bm::AlertReason::kNone);

    // A clear of an idle manager (every mission's clean-up runs one) touches nothing.
    const std::size_t idle = session.calls().size();
    mgr().clear();
    EXPECT_EQ(session.calls().size(), idle);
}

TEST_F(EntityManagerTest, GuardsStandGuardWhereTheyStand) {
    mgr().setGuardScenario();
    EXPECT_EQ(session.calls().count(n::TASK_STAND_GUARD), 0u);
    mgr().begin(true);
    const int a = guard(10, 20).ped;
    const int b = guard(-5, 7).ped;
    entity(b).rotation.z = 123.0f;
    mgr().setGuardScenario();
    const std::vector<sim::Call> orders = session.calls().find(n::TASK_STAND_GUARD);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].i(0), a);
    EXPECT_EQ(orders[1].i(0), b);
    const sim::StandGuard& sb = sim::pedState().standGuard.at(b);
    EXPECT_FLOAT_EQ(sb.position.x, -5.0f);
    EXPECT_FLOAT_EQ(sb.position.y, 7.0f);
    EXPECT_FLOAT_EQ(sb.heading, 123.0f);
    EXPECT_EQ(sb.scenario, "WORLD_HUMAN_GUARD_STAND");
}

}  // namespace

namespace {

// Played from a scenario file: the running mission's frame tail stands in as a frame hook.
class EntityManagerScenarioTest : public EntityManagerTest {
protected:
    // The hook goes first, because it would keep updating the shared manager during the base
    // class's clean-up and in whatever test runs next.
    void TearDown() override {
        sim::setFrameHook(nullptr);
        EntityManagerTest::TearDown();
    }
    // Both streams are emptied on each call, so err holds the message of this text alone. The
    // checks of the error messages compare from its first character and depend on that.
    bool play(const std::string& text) {
        out.str("");
        err.str("");
        return sim::runScenarioText(session, text, "fight.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(EntityManagerScenarioTest, APlayerKillsTheGuardWhoSawHimThenIsSeenByTheNext) {
    session.start();
    session.runFrames(2);
    mgr().begin(true);
    const int first = guard(20).ped;
    const int second = guard(-20).ped;
    mgr().hideUntilClose(0);
    mgr().hideUntilClose(1);
    // Each frame the scenario waits now runs the manager's update. The frame() helper must not be
    // used beside it, or the manager would be updated twice in one frame.
    sim::setFrameHook([] { mgr().update(); });

    // The guard dies 1000 ms after seeing the player, before the 1500 ms delay ends. The second
    // wait takes the total to 2000 ms, so an alert that ignored his death would have shown by
    // then.
    ASSERT_TRUE(
        play("wanted level 2\n"
             "expect wanted level 2\n"
             "let ped index 0 see player\n"
             "wait 1000 ms\n"
             "kill ped index 0           # dead before his delay ran out\n"
             "wait 1000 ms\n"
             "expect relationship groups 1\n"))
        << err.str();
    EXPECT_FALSE(mgr().alerted);
    EXPECT_EQ(sim::world().entities.at(first).health, 0);

    // Choosing by model skips the dead guard and picks the second one. The wait of 1600 ms covers
    // the 1500 ms delay.
    ASSERT_TRUE(
        play("let ped model 0x9E08633D see player   # the first living guard\n"
             "make ped index 1 shoot 3 frames\n"
             "wait 1600 ms\n"))
        << err.str();
    EXPECT_TRUE(mgr().alerted);
    // Looks at the first order alone, since this guard has noticed the player himself and may be
    // ordered again when the whole site is alerted.
    EXPECT_EQ(combatTargets(second).front(), playerPed());
    EXPECT_EQ(lastAlpha(mgr().peds[1].blip.blip), 255);  // it shot less than 3 s ago

    // The frame hook stays installed, which does no harm here: updating a cleared manager makes no
    // native calls.
    mgr().clear();
    ASSERT_TRUE(play("expect relationship groups 0\nwanted level 0\nexpect wanted level 0\n")) << err.str();

    const struct {
        const char* line;
        const char* message;
    } bad[] = {
        {"kill ped index 9\n", "fight.scenario:1: there is no ped with index 9"},
        {"kill ped model 0x9E08633D\n", "fight.scenario:1: no living ped of model 0x9E08633D"},
        {"let ped index 0 see\n", "fight.scenario:1: malformed line; usage: let ped index N see player"},
        {"make ped index 0 shoot 0 frames\n", "fight.scenario:1: malformed line; usage: make ped index N shoot"},
        {"wanted level 6\n", "fight.scenario:1: malformed line; usage: wanted level N (0 to 5)"},
        {"expect wanted level 1\n", "fight.scenario:1: expected wanted level 1, the player has 0"},
        {"expect relationship groups 2\n",
         "fight.scenario:1: expected 2 relationship groups made by the script, found 0"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(play(b.line)) << b.line;
        // A search pinned to position 0 tests that the output starts with the message, so the text
        // may go on after it, as the longer usage hints do.
        EXPECT_EQ(err.str().rfind(b.message, 0), 0u) << err.str();
    }
}

}  // namespace
