// The simulated game's side of creation and streaming, which the plug-in's loaders rely on: a
// model that was not requested and loaded creates nothing.
#include <gtest/gtest.h>

#include "host/invoke.h"
#include "sim_fixture.h"
#include "world/rules.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
using bm::invoke;

class SimulatedEntities : public SimTest {};

TEST_F(SimulatedEntities, CreationNeedsTheModelLoaded) {
    constexpr std::uint32_t van = 0x9E7A8C0Eu;
    // Both creations before the model loaded break the game's rule: the run expects the faults.
    sim::expectRuleFault(sim::Rule::ModelNotLoaded);
    sim::expectRuleFault(sim::Rule::ModelNotLoaded);
    EXPECT_EQ(invoke<int>(n::CREATE_VEHICLE, van, 1.0f, 2.0f, 3.0f, 0.0f, true, true, false), 0);
    invoke(n::REQUEST_MODEL, van);
    session.runFrames(session.world().loadDelayFrames - 1);
    EXPECT_FALSE(invoke<bool>(n::HAS_MODEL_LOADED, van));
    EXPECT_EQ(invoke<int>(n::CREATE_PED, 26, van, 1.0f, 2.0f, 3.0f, 0.0f, false, true), 0);
    session.runFrames(1);
    EXPECT_TRUE(invoke<bool>(n::HAS_MODEL_LOADED, van));
    const int vehicle = invoke<int>(n::CREATE_VEHICLE, van, 1.0f, 2.0f, 3.0f, 0.0f, true, true, false);
    ASSERT_NE(vehicle, 0);
    EXPECT_EQ(sim::findEntity(vehicle)->kind, sim::EntityKind::Vehicle);

    session.world().streaming.invalidModels.insert(0x12345678u);
    invoke(n::REQUEST_MODEL, 0x12345678u);
    session.runFrames(5);
    EXPECT_FALSE(invoke<bool>(n::IS_MODEL_IN_CDIMAGE, 0x12345678u));
    EXPECT_FALSE(invoke<bool>(n::HAS_MODEL_LOADED, 0x12345678u));
}

TEST_F(SimulatedEntities, PedsInVehiclesAndDeletion) {
    const int van = sim::createEntity(sim::EntityKind::Vehicle, 0x9E7A8C0Eu, sim::Vec3{5, 5, 5});
    sim::findEntity(van)->missionEntity = true;  // the script's own, so it may delete it
    const int ped = session.world().playerPed;
    sim::player().vehicle = van;
    EXPECT_TRUE(invoke<bool>(n::IS_PED_IN_ANY_VEHICLE, ped, 0));
    EXPECT_EQ(invoke<int>(n::GET_VEHICLE_PED_IS_IN, ped, 0), van);
    int handle = van;
    invoke(n::DELETE_VEHICLE, &handle);
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(invoke<bool>(n::DOES_ENTITY_EXIST, van));
    EXPECT_FALSE(invoke<bool>(n::IS_PED_IN_ANY_VEHICLE, ped, 0));  // its vehicle is gone
    int self = ped;
    sim::expectRuleFault(sim::Rule::NotOwned);  // the player is not the script's to delete
    invoke(n::DELETE_ENTITY, &self);
    EXPECT_TRUE(invoke<bool>(n::DOES_ENTITY_EXIST, ped));  // the player stays
    ASSERT_FALSE(sim::ruleFaults().empty());
    EXPECT_EQ(sim::ruleFaults().back().native, "DELETE_ENTITY");
}

}  // namespace
