// The hostile peds' creations under faults and refusals: a guard or an attacker vehicle is in the
// manager's lists from the step that makes it, so a fault anywhere in its set-up still leaves it
// to the clear; a creation the game refuses (answer 0) is left out and nothing is asked of handle
// 0; a blip or vehicle handed back is never handed to the game again, also when a clear is run a
// second time after a fault cut the first one short. The simulator's rules fail each test that
// hands the game a dead, removed or unowned handle.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "missions/mission_entity_manager.h"
#include "missions/mission_record.h"
#include "script_host/native_call.h"
#include "script_host/native_catalogue.h"
#include "sim_fixture.h"
#include "world/faults.h"
#include "world/ped_combat.h"
#include "world/world.h"

namespace n = bm::native;

namespace {

constexpr std::uint32_t kGuardModel = 0x9E08633Du;
constexpr std::uint32_t kVanModel = 0x9E7A8C0Eu;
constexpr std::uint32_t kPistol = 0x1B06D571u;

// CREATE_PED answering 0 to its second call only.
sim::Handler gCreatePed = nullptr;
int gPedsAsked = 0;
void refuseTheSecondPed(sim::NativeCall& c) {
    if (++gPedsAsked == 2) return c.ret(0);
    gCreatePed(c);
}

class CreationFaults : public SimTest {
protected:
    void SetUp() override {
        sim::player().position = sim::Vec3{0, 0, 0};
        sim::world().roadNodes.push_back(sim::RoadNode{0, -55, 0, 0});
    }
    static bm::MissionEntityManager& mgr() { return bm::mission().entities; }
    static bm::PedSetup guardSetup(float x) {
        bm::PedSetup setup;
        setup.model = kGuardModel;
        setup.position = bm::Vector3(x, 0.0f, 0.0f);
        setup.weapon = kPistol;
        return setup;
    }
    // Calls of the native made since the call log held `from` calls.
    std::size_t callsSince(std::uint64_t hash, std::size_t from) const {
        std::size_t n = 0;
        for (const sim::Call& c : session.calls().find(hash)) n += c.index() >= from ? 1 : 0;
        return n;
    }
    void frame() {
        mgr().update();
        session.runFrames(1);
    }
    // The clear a caught fault runs: each step on its own, a step that throws left.
    static void clearAfterFault() {
        mgr().clear([](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception&) {
            }
        });
    }
    // Nothing the manager made is held or on the map, and its relationship group is gone.
    static void expectNothingHeld() {
        for (const auto& [handle, e] : sim::world().entities) {
            if (handle == sim::world().playerPed) continue;
            EXPECT_FALSE(sim::heldByScript(e)) << handle;
        }
        EXPECT_TRUE(sim::world().blips.empty());
        EXPECT_TRUE(sim::pedCombat().groups.empty());
    }
};

// A fault in any native of a guard's or an attacker vehicle's set-up: what was made is in the
// lists, and the clear hands all of it back.
TEST_F(CreationFaults, AFaultInTheSetUpLeavesWhatWasMadeToTheClear) {
    const char* const guardNatives[] = {"SET_ENTITY_AS_MISSION_ENTITY",
                                        "GIVE_WEAPON_TO_PED",
                                        "SET_BLIP_SCALE",
                                        "SET_BLIP_SPRITE",
                                        "SET_PED_ACCURACY",
                                        "SET_PED_RELATIONSHIP_GROUP_HASH",
                                        "SET_PED_CAN_BE_TARGETTED",
                                        "SET_PED_AS_ENEMY"};
    const char* const waveNatives[] = {
        "SET_ENTITY_HEADING", "SET_ENTITY_AS_MISSION_ENTITY", "SET_ENTITY_COORDS",  "APPLY_FORCE_TO_ENTITY",
        "SET_PED_ACCURACY",   "SET_BLIP_FLASH_TIMER",         "SET_DRIVER_ABILITY", "SET_PED_INTO_VEHICLE"};
    auto run = [&](const char* name, const std::function<void()>& make) {
        SCOPED_TRACE(name);
        mgr().begin(true);
        sim::injectFault(sim::findNative(name)->hash);
        EXPECT_THROW(make(), std::runtime_error);
        sim::resetFaults();
        clearAfterFault();
        expectNothingHeld();
    };
    for (const char* name : guardNatives) run(name, [] { mgr().addPed(guardSetup(5)); });
    for (const char* name : waveNatives) run(name, [] { mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {}); });
}

// Refused creations: a guard without a ped is left out, one without a blip fights unmarked; a wave
// without its vehicle or its driver does not come, one without a passenger comes without him.
TEST_F(CreationFaults, ARefusedCreationIsLeftOut) {
    mgr().begin(true);
    sim::refuseCreations(n::CREATE_PED, 1);
    EXPECT_EQ(mgr().addPed(guardSetup(5)), -1);
    EXPECT_TRUE(mgr().peds.empty());
    EXPECT_EQ(mgr().pedCount, 0);

    sim::refuseCreations(n::ADD_BLIP_FOR_ENTITY, 1);
    const std::size_t from = session.calls().size();
    ASSERT_EQ(mgr().addPed(guardSetup(5)), 0);
    EXPECT_EQ(mgr().peds[0].blip.blip, 0);
    EXPECT_FALSE(mgr().peds[0].blip.active);
    EXPECT_EQ(callsSince(n::SET_PED_ACCURACY, from), 1u);
    EXPECT_EQ(callsSince(n::SET_BLIP_SCALE, from), 0u);

    sim::refuseCreations(n::CREATE_VEHICLE, 1);
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    EXPECT_TRUE(mgr().attackerVehicles.empty());

    sim::refuseCreations(n::CREATE_PED, 1);  // the driver
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    EXPECT_TRUE(mgr().attackerVehicles.empty());
    EXPECT_EQ(mgr().peds.size(), 1u);

    mgr().addAttackerVehicle(kGuardModel, 0, kVanModel, {});
    sim::refuseCreations(n::CREATE_PED, 1);
    mgr().addPed(guardSetup(6));  // takes the refusal
    ASSERT_EQ(mgr().attackerVehicles.size(), 1u);
    // The driver made, the first passenger refused.
    gPedsAsked = 0;
    gCreatePed = sim::replaceHandler(n::CREATE_PED, refuseTheSecondPed);
    mgr().addAttackerVehicle(kGuardModel, 2, kVanModel, {});
    sim::replaceHandler(n::CREATE_PED, gCreatePed);
    ASSERT_EQ(mgr().attackerVehicles.size(), 2u);
    EXPECT_EQ(mgr().attackerVehicles[1].passengers.size(), 1u);
    EXPECT_EQ(sim::pendingRefusals(), 0);

    for (int k = 0; k < 5; ++k) frame();
    EXPECT_EQ(mgr().countActiveAttackerVehicles(), 2);
    mgr().clear();
    expectNothingHeld();
}

// A clear cut short in its last step (the relationship group) and run again removes no blip and
// deletes no ped twice.
TEST_F(CreationFaults, AClearRunAgainAfterAFaultHandsNothingBackTwice) {
    mgr().begin(true);
    mgr().addPed(guardSetup(5));
    mgr().addPed(guardSetup(8));
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    frame();
    sim::injectFault(n::REMOVE_RELATIONSHIP_GROUP);
    EXPECT_THROW(mgr().clear(), std::runtime_error);
    const std::size_t from = session.calls().size();
    clearAfterFault();
    EXPECT_EQ(callsSince(n::REMOVE_BLIP, from), 0u);
    EXPECT_EQ(callsSince(n::DELETE_PED, from), 0u);
    EXPECT_EQ(callsSince(n::DELETE_VEHICLE, from), 0u);
    EXPECT_EQ(callsSince(n::REMOVE_RELATIONSHIP_GROUP, from), 1u);
    expectNothingHeld();
}

// A group broken up with its van let go, then cut short before it was marked finished: the clear
// does not delete the van that is the game's (and soon maybe the player's).
TEST_F(CreationFaults, AVehicleLetGoIsNeverDeletedAfterAFault) {
    mgr().begin(false);
    mgr().addAttackerVehicle(kGuardModel, 1, kVanModel, {});
    frame();
    const int van = mgr().attackerVehicles[0].vehicle;
    sim::world().entities.at(van).engineHealth = 0.0f;  // wrecked: the crew gets out and fights on foot
    sim::injectFault(n::CLEAR_PED_TASKS);
    EXPECT_THROW(mgr().update(), std::runtime_error);
    const std::size_t from = session.calls().size();
    clearAfterFault();
    EXPECT_EQ(callsSince(n::DELETE_VEHICLE, from), 0u);
    ASSERT_EQ(sim::world().entities.count(van), 1u);
    EXPECT_FALSE(sim::heldByScript(sim::world().entities.at(van)));
    expectNothingHeld();
}

}  // namespace
