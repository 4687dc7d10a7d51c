// Workers at the cutting tables, their props, the premises guard, and how each is made passive
// and placed where its clip starts.
#include "premises/workers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/random.h"
#include "premises/guards.h"
#include "premises/premises_fixture.h"
#include "premises/staff.h"
#include "world/ped_state.h"
#include "world/sync_scenes.h"

namespace n = bm::native;

namespace {

// The tests set flags on bm::business() and call the workers' functions directly instead of
// walking the player in, so the cast in the world depends on those flags alone.
class WorkersTest : public PremisesTest {
protected:
    // Counts entities of any kind with this model, not just peds; the tests pass prop models to it
    // as well.
    static int pedsOfModel(std::uint32_t model) {
        int count = 0;
        for (const auto& [handle, e] : sim::world().entities) count += e.model == model;
        return count;
    }
};

// The rows run one after another in the same world, and the counts are exact, so each row also
// checks that populateWorkers clears away the cast before it. Going from eight workers to the
// guard-only row, for example, must leave no worker and no prop behind.
TEST_F(WorkersTest, HowManyWorkAndTheGuardFollowTheBusiness) {
    // While producing there are 3 workers, 5 with the staff upgrade and 8 with both upgrades. When
    // idle, the equipment upgrade alone gives 1. firstTime overrides all the other flags.
    const struct {
        bool firstTime, producing, equipment, staff, security;
        int workers;
    } cases[] = {
        {true, true, true, true, true, 0},  // nobody before the set-up, not even the guard
        {false, false, false, false, false, 0}, {false, false, true, false, false, 1},  // idle, upgraded: W1 only
        {false, true, false, false, false, 3},  {false, true, false, true, false, 5},
        {false, true, true, true, false, 8},    {false, false, false, false, true, 0},  // only the guard
        {false, true, true, true, true, 8},
    };
    for (const auto& c : cases) {
        bm::BusinessState& b = bm::business();
        b.firstTime = c.firstTime;
        b.producing = c.producing;
        b.equipmentUpgrade = c.equipment;
        b.personalUpgrade = c.staff;
        b.securityUpgrade = c.security;
        bm::populateWorkers();
        const bool guard = c.security && !c.firstTime;
        EXPECT_EQ(pedsOfModel(0x4B657AF8u), c.workers);
        EXPECT_EQ(pedsOfModel(0xF161D212u), guard ? 1 : 0);
        EXPECT_EQ(bm::workers().workerPeds.size(), static_cast<std::size_t>(c.workers));
        // Handle 0 in the guard's record means there is no guard.
        EXPECT_EQ(bm::premisesGuard().ped != 0, guard);
        // Each worker brings six props, one of each model listed below, so eight workers make 48
        // props with eight of each model.
        EXPECT_EQ(bm::workers().workerProps.size(), static_cast<std::size_t>(6 * c.workers));
        for (std::uint32_t prop : {0xB47F0EC8u, 0xD84CC473u, 0xF3FD2200u, 0xB38E647Cu, 0x15638480u, 0x4622804Eu}) {
            EXPECT_EQ(pedsOfModel(prop), c.workers);
        }
    }
    // The last case staffs all eight and the guard: the workers go first, then the guard, then the
    // props.
    const std::size_t from = session.calls().size();
    bm::removeWorkers();
    // The whole call list is compared, so removal must make exactly 8 + 1 + 48 = 57 native calls;
    // an extra call or a different order fails.
    std::vector<std::uint64_t> expected(8, n::DELETE_PED);
    // The guard goes through the same native as the workers, so the hashes alone cannot tell them
    // apart; the argument of this ninth call is checked separately below.
    expected.push_back(n::DELETE_PED);
    expected.insert(expected.end(), 6 * 8, n::DELETE_OBJECT);
    EXPECT_EQ(session.calls().hashes(from), expected);
    // The ninth DELETE_PED is handed the guard's own record.
    EXPECT_EQ(session.calls().at(from + 8).slot(0), reinterpret_cast<std::uintptr_t>(&bm::premisesGuard().ped));
    EXPECT_TRUE(bm::workers().workerPeds.empty());
    // Removal must also reset the stored handle, or the guard would still seem to be there.
    EXPECT_EQ(bm::premisesGuard().ped, 0);
    EXPECT_EQ(pedsOfModel(0x4B657AF8u) + pedsOfModel(0xF161D212u) + pedsOfModel(0xB47F0EC8u), 0);
}

TEST_F(WorkersTest, AWorkerStandsWhereItsClipStartsWithItsPropsInTheLoopedScene) {
    bm::business().equipmentUpgrade = true;  // W1 only
    int draw = 0;
    // Seeds of 1, 2, 3 and so on make the random choices repeatable from run to run.
    bm::setRandomSeedSource([&] { return static_cast<std::uint32_t>(++draw); });
    bm::populateWorkers();
    ASSERT_EQ(bm::workers().workerPeds.size(), 1u);
    const int worker = bm::workers().workerPeds[0];
    const sim::Entity& e = sim::world().entities.at(worker);
    EXPECT_NEAR(e.position.x, 1095.1484f, 1e-3);
    EXPECT_NEAR(e.position.y, -3194.8198f, 1e-3);
    EXPECT_NEAR(e.rotation.z, -178.51889f, 1e-3);
    EXPECT_TRUE(e.missionEntity);

    int sceneId = 0;
    const sim::SceneMember* member = sim::sceneMemberOf(worker, &sceneId);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->dictionary, "anim@amb@business@coc@coc_unpack_cut@");
    EXPECT_EQ(member->clip.rfind("fullcut_cycle_v", 0), 0u);
    // The clip variant is drawn at random, so the shared stem is taken from the worker's own clip
    // by cutting off as many characters as the suffix has. The next check proves that what was cut
    // really was that suffix.
    const std::string base = member->clip.substr(0, member->clip.size() - std::string("_cokecutter").size());
    EXPECT_EQ(member->clip, base + "_cokecutter");
    const sim::SyncScene* scene = sim::findScene(sceneId);
    EXPECT_TRUE(scene->looped);
    std::vector<std::string> propClips;
    for (const sim::SceneMember& m : scene->members) {
        if (!m.isPed) propClips.push_back(m.clip);
    }
    // Worker and props must play the same variant to stay in step, hence the common stem. There
    // are five clips for six props because the board is not in the scene; it is placed by hand and
    // checked below.
    EXPECT_EQ(propClips, (std::vector<std::string>{base + "_bakingsoda", base + "_powderedmilk", base + "_creditcard",
                                                   base + "_cokescoop", base + "_cokebowl"}));
    // The board lies 0.6 m ahead of the worker and 3 cm up, frozen.
    const sim::Entity& board = sim::world().entities.at(bm::workers().workerProps[2]);
    EXPECT_EQ(board.model, 0xF3FD2200u);
    EXPECT_TRUE(board.frozen);
    // Heading in radians; the forward direction is (-sin h, cos h). Here sin h is about -0.0258
    // and cos h about -0.9997, which puts the board near x 1095.1639, y -3195.4196.
    const double h = -178.51889 * 3.14159265358979 / 180.0;
    EXPECT_NEAR(board.position.x, 1095.1484 - 0.6 * std::sin(h), 1e-3);
    EXPECT_NEAR(board.position.y, -3194.8198 + 0.6 * std::cos(h), 1e-3);
    EXPECT_NEAR(board.position.z, -38.99347f + 0.03f, 1e-3);
    const auto play = session.calls().first(n::PLAY_SYNCHRONIZED_ENTITY_ANIM);
    EXPECT_FLOAT_EQ(play->f(4), 1.0f);
    EXPECT_FLOAT_EQ(play->f(5), -1.0f);
    // Compared as raw bits, because an integer 1000 passed in place of the float would put 0x3E8
    // in the slot.
    EXPECT_EQ(static_cast<std::uint32_t>(play->slot(7)), 0x447A0000u);  // 1000.0f, the mover blend-in
}

// Six refreshes of three workers give 18 draws, gathered in a set. More than one distinct name is
// enough, so the test does not depend on which variants come up.
TEST_F(WorkersTest, EveryRefreshDrawsNewClipVariants) {
    bm::business().producing = true;
    std::set<std::string> clips;
    for (int refresh = 0; refresh < 6; ++refresh) {
        bm::populateWorkers();
        // The clips are read before the next refresh, which replaces these peds.
        for (int ped : bm::workers().workerPeds) clips.insert(sim::sceneMemberOf(ped)->clip);
    }
    EXPECT_GT(clips.size(), 1u);
    for (const std::string& clip : clips) EXPECT_EQ(clip.rfind("fullcut_cycle_v", 0), 0u) << clip;
}

TEST_F(WorkersTest, MakePassiveSetsEveryBehaviourInOrder) {
    // A bare ped made straight in the world, so that the calls recorded from here on come from
    // makePassive alone.
    const int ped = sim::createEntity(sim::EntityKind::Ped, 0x4B657AF8u, sim::Vec3{});
    const std::size_t from = session.calls().size();
    bm::makePassive(ped);
    // The second argument is kept as the raw slot: the flag number for SET_PED_CONFIG_FLAG, the
    // switch or range for the others. A range of 0.0f has all bits zero, so it compares equal to
    // 0.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;  // hash, second argument
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        const sim::Call c = session.calls().at(k);
        EXPECT_EQ(c.i(0), ped);
        calls.emplace_back(c.hash(), c.slot(1));
    }
    // Order and repeats count: flag 208 is set twice, before and after the lock-on call, and both
    // must be there.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {
        {n::SET_PED_CAN_EVASIVE_DIVE, 0},
        {n::SET_PED_CAN_RAGDOLL_FROM_PLAYER_IMPACT, 0},
        {n::SET_PED_CONFIG_FLAG, 249},
        {n::SET_PED_CONFIG_FLAG, 185},
        {n::SET_PED_CONFIG_FLAG, 108},
        {n::SET_PED_CONFIG_FLAG, 106},
        {n::SET_PED_CONFIG_FLAG, 208},
        {n::SET_PED_CONFIG_FLAG, 202},
        {n::SET_TREAT_AS_AMBIENT_PED_FOR_DRIVER_LOCKON, 1},
        {n::SET_PED_CONFIG_FLAG, 208},
        {n::SET_PED_CAN_RAGDOLL, 0},
        {n::SET_PED_HEARING_RANGE, 0},
        {n::SET_PED_SEEING_RANGE, 0},
        {n::SET_ENTITY_IS_TARGET_PRIORITY, 0},
        {n::SET_PED_CAN_BE_TARGETED_WITHOUT_LOS, 0},
        {n::SET_PED_AS_ENEMY, 0},
        {n::SET_PED_CAN_BE_TARGETTED, 0},
        {n::SET_PED_KEEP_TASK, 1},
        {n::TASK_SET_BLOCKING_OF_NON_TEMPORARY_EVENTS, 1},
        {n::SET_ENTITY_INVINCIBLE, 1},
        {n::DISABLE_PED_PAIN_AUDIO, 1},
    };
    EXPECT_EQ(calls, expected);
    // The list above does not compare the flags' values, so this checks that each one ended up on.
    for (int flag : {249, 185, 108, 106, 208, 202}) EXPECT_TRUE(sim::pedState().configFlags[ped][flag]);
}

// With security as the one upgrade and nothing being produced, the guard still appears and no
// workers do.
TEST_F(WorkersTest, TheGuardLoopsTheBouncerIdleAtTheBack) {
    bm::business().securityUpgrade = true;
    bm::populateWorkers();
    EXPECT_TRUE(bm::workers().workerPeds.empty());
    const int guard = bm::premisesGuard().ped;
    ASSERT_NE(guard, 0);
    const sim::Entity& e = sim::world().entities.at(guard);
    EXPECT_EQ(e.model, 0xF161D212u);
    EXPECT_NEAR(e.position.x, 1103.213f, 1e-3);
    EXPECT_NEAR(e.rotation.z, 77.34657f, 1e-3);
    int sceneId = 0;
    const sim::SceneMember* member = sim::sceneMemberOf(guard, &sceneId);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->dictionary, "mini@strip_club@idles@bouncer@base");
    EXPECT_EQ(member->clip, "base");
    EXPECT_TRUE(sim::findScene(sceneId)->looped);
}

// An empty list must give no orders. The two peds get different positions and headings, so the
// checks on the second would fail if it were given the first one's place.
TEST_F(WorkersTest, SetGuardScenarioOrdersEveryPedToStandGuardWhereItStands) {
    bm::setGuardScenario({});
    EXPECT_EQ(session.calls().count(n::TASK_STAND_GUARD), 0u);
    const int a = sim::createEntity(sim::EntityKind::Ped, 1, sim::Vec3{1, 2, 3}, 90.0f);
    const int b = sim::createEntity(sim::EntityKind::Ped, 1, sim::Vec3{4, 5, 6}, -45.0f);
    bm::setGuardScenario({a, b});
    const auto orders = session.calls().find(n::TASK_STAND_GUARD);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].i(0), a);
    EXPECT_EQ(orders[1].i(0), b);
    EXPECT_FLOAT_EQ(sim::pedState().standGuard.at(b).position.y, 5.0f);
    EXPECT_FLOAT_EQ(sim::pedState().standGuard.at(b).heading, -45.0f);
    EXPECT_EQ(sim::pedState().standGuard.at(a).scenario, "WORLD_HUMAN_GUARD_STAND");
}

}  // namespace
