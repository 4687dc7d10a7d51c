// Random draws and vectors.
#include "host/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <type_traits>
#include <vector>

#include "host/invoke.h"
#include "host/vector3.h"
#include "sim_fixture.h"

namespace {

// Feeds the seeds in turn, so each draw's engine output is known.
void useSeeds(std::vector<std::uint32_t> seeds) {
    auto index = std::make_shared<std::size_t>(0);
    bm::setRandomSeedSource([seeds, index] { return seeds[(*index)++ % seeds.size()]; });
}

std::uint32_t firstDraw(std::uint32_t seed) { return std::mt19937(seed)(); }

TEST(RandomInt, RangeEndsAndTheFullRange) {
    for (int i = 0; i < 200; ++i) EXPECT_EQ(bm::randomInt(0), 0);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(bm::randomInt(1));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));

    // n = 4294967295 returns the engine's raw first draw.
    useSeeds({12345u});
    EXPECT_EQ(static_cast<std::uint32_t>(bm::randomInt(0xFFFFFFFFu)), firstDraw(12345u));
    // Otherwise the high half of (n + 1) * draw.
    useSeeds({777u});
    EXPECT_EQ(bm::randomInt(9), static_cast<int>((10ull * firstDraw(777u)) >> 32));
    bm::setRandomSeedSource({});
}

TEST(RandomInt, EachDrawIsSeededAfresh) {
    // The same seed twice gives the same value twice: no engine state survives a call.
    useSeeds({42u, 42u});
    const int a = bm::randomInt(1000000);
    const int b = bm::randomInt(1000000);
    EXPECT_EQ(a, b);
    useSeeds({42u});
    EXPECT_FLOAT_EQ(bm::randomUnit(), static_cast<float>(firstDraw(42u)) * 0x1p-32f);
    bm::setRandomSeedSource({});
}

TEST(RandomInt, QueuedResultsComeFirstInOrderThenDrawsAreRandomAgain) {
    useSeeds({777u});
    bm::queueRandomInts({2, 0});
    bm::queueRandomInts({9});
    EXPECT_EQ(bm::queuedRandomInts(), 3u);
    EXPECT_EQ(bm::randomInt(5), 2);
    EXPECT_EQ(bm::randomInt(5), 0);
    EXPECT_EQ(bm::randomInt(5), 9 % 6);  // outside [0, n]: taken into the draw's range
    EXPECT_EQ(bm::queuedRandomInts(), 0u);
    EXPECT_EQ(bm::randomInt(9), static_cast<int>((10ull * firstDraw(777u)) >> 32));
    bm::queueRandomInts({4});
    bm::clearRandomInts();
    EXPECT_EQ(bm::randomInt(9), static_cast<int>((10ull * firstDraw(777u)) >> 32));
    bm::setRandomSeedSource({});
}

TEST(Vector3, EqualWhenEachCoordinateIsAndReadsTheGameAnswerAsItIs) {
    const bm::Vector3 a(1.5f, -2.0f, 3.25f);
    EXPECT_TRUE(a == bm::Vector3(1.5f, -2.0f, 3.25f));
    EXPECT_FALSE(a == bm::Vector3(1.5f, -2.0f, 3.0f));
    EXPECT_TRUE(a == bm::Vector3(bm::GameVector{1.5f, -2.0f, 3.25f}));
    EXPECT_FALSE(a == bm::Vector3(bm::GameVector{1.5f, 2.0f, 3.25f}));
    EXPECT_TRUE(bm::Vector3(-1.0f, 5, 5).isUnset());
    EXPECT_EQ(bm::sum(a, bm::Vector3(1, 1, 1)), bm::Vector3(2.5f, -1.0f, 4.25f));
    // A plain value, so constant tables of positions need no stand-in type.
    static_assert(sizeof(bm::Vector3) == 3 * sizeof(float));
    static_assert(std::is_trivially_copyable_v<bm::Vector3>);
    constexpr bm::Transform placed(1, 2, 3, 0, 0, 90);
    static_assert(placed.rotation.z == 90.0f);
}

class RandomPoint : public SimTest {};

TEST_F(RandomPoint, LandsOneHundredFiftyMetresAwayAtTheSameHeight) {
    const bm::Vector3 centre(100.0f, -200.0f, 31.5f);
    for (int i = 0; i < 50; ++i) {
        const bm::Vector3 p = bm::randomPointAround(centre);
        EXPECT_EQ(p.z, centre.z);
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 150.0f, 0.01f);
        // The straight-line distance, summed to the bit as the game's distance question answers it,
        // without asking it.
        EXPECT_NEAR(bm::distanceTo(centre, p), 150.0f, 0.01f);
        const std::size_t asked = session.calls().size();
        const float summed = bm::distanceTo(p, centre);
        EXPECT_EQ(session.calls().size(), asked);
        EXPECT_EQ(summed, bm::invoke<float>(bm::native::VDIST, p.x, p.y, p.z, centre.x, centre.y, centre.z));
    }
    EXPECT_EQ(session.calls().count(bm::native::VDIST), 50u);  // the test's own questions
}

}  // namespace
