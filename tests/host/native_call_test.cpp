// The slot encoding of native calls, as the game receives it.
#include "script_host/native_call.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "host/invoke.h"
#include "sim_fixture.h"

namespace {

using bm::invoke;
namespace n = bm::native;

// A native the plug-in calls with many kinds of argument, standing in for "any native": the
// simulator logs the pushed slots before any handler sees them.
constexpr auto kProbe = n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE;  // Hash, float, float, float, BOOL, float, BOOL

class NativeSlots : public SimTest {};

TEST_F(NativeSlots, ArgumentsGoOutZeroExtendedAndFloatsAsBitPatterns) {
    invoke(kProbe, 0x3B31D040u, 0.5f, -1.0f, std::numeric_limits<float>::quiet_NaN(), true, -1, -1);
    const auto call = session.calls().last(kProbe);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->argc(), 7);
    EXPECT_EQ(call->slot(0), 0x000000003B31D040ull);  // uint32 hash, high half zero
    EXPECT_EQ(call->slot(1), 0x000000003F000000ull);  // 0.5f
    EXPECT_EQ(call->slot(2), 0x00000000BF800000ull);  // -1.0f
    EXPECT_TRUE(std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(call->slot(3)))));
    EXPECT_EQ(call->slot(3) >> 32, 0u);
    EXPECT_EQ(call->slot(4), 1u);                     // bool
    EXPECT_EQ(call->slot(5), 0x00000000FFFFFFFFull);  // int -1
}

TEST_F(NativeSlots, StringsAndOutValuesGoOutAsAddresses) {
    int blip = invoke<int>(n::ADD_BLIP_FOR_COORD, 1.0f, 2.0f, 3.0f);
    const char* label = "BIKER_WH_3B";
    invoke(n::SET_BLIP_NAME_FROM_TEXT_FILE, blip, label);
    const auto named = session.calls().last(n::SET_BLIP_NAME_FROM_TEXT_FILE);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->slot(1), reinterpret_cast<std::uintptr_t>(label));
    EXPECT_EQ(named->text(1), "BIKER_WH_3B");
    EXPECT_EQ(session.world().blips.at(blip).nameLabel, "BIKER_WH_3B");

    // The game writes through an out-value: the door's lock state lands in our variable.
    session.world().doors.push_back(sim::Door{0x1234u, {5, 5, 5}, 1, 0.25f});
    int locked = 0;
    float ratio = 0;
    invoke(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, 0x1234u, 5.0f, 5.0f, 5.0f, &locked, &ratio);
    EXPECT_EQ(locked, 1);
    EXPECT_FLOAT_EQ(ratio, 0.25f);
    EXPECT_EQ(session.calls().last(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE)->slot(4),
              reinterpret_cast<std::uintptr_t>(&locked));
}

TEST_F(NativeSlots, ResultsAreReadFromTheLowHalfAndVectorsFromThreeSlots) {
    session.world().entities.at(session.world().playerPed).position = sim::Vec3{-565.25f, 276.5f, 83.125f};
    const int ped = invoke<int>(n::PLAYER_PED_ID);
    EXPECT_EQ(ped, session.world().playerPed);
    const bm::GameVector v = invoke<bm::GameVector>(n::GET_ENTITY_COORDS, ped, 1);
    EXPECT_EQ(v.x, -565.25f);
    EXPECT_EQ(v.y, 276.5f);
    EXPECT_EQ(v.z, 83.125f);
    EXPECT_TRUE(invoke<bool>(n::DOES_ENTITY_EXIST, ped));
    EXPECT_FALSE(invoke<bool>(n::DOES_ENTITY_EXIST, -1));
    EXPECT_FLOAT_EQ(invoke<float>(n::VDIST, 0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 12.0f), 13.0f);
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    EXPECT_EQ(invoke<std::string>(n::GET_FILENAME_FOR_AUDIO_CONVERSATION, "biker_wh_3b"), "Warehouse");
}

TEST(ResultSlots, HighHalfIsIgnoredAndNegativeIntsSurvive) {
    const std::uint64_t slots[3] = {0xDEADBEEFFFFFFFFFull, 0, 0};
    EXPECT_EQ(bm::fromSlots<int>(slots), -1);
    EXPECT_TRUE(bm::fromSlots<bool>(slots));
    const std::uint64_t zeroLow[3] = {0xFFFFFFFF00000000ull, 0, 0};
    EXPECT_FALSE(bm::fromSlots<bool>(zeroLow));
    EXPECT_EQ(bm::toSlot(std::uint64_t{0xFFFFFFFF00000001ull}), 0xFFFFFFFF00000001ull);
}

}  // namespace
