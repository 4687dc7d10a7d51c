// Production over game time in the running script: ticks, their spacing, the conditions that
// hold production, and the resupply that reaches the stock through the pending supplies value.
#include "business/production.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "business/business_state.h"
#include "sim_fixture.h"
#include "world/world.h"

namespace {

const char* const kFile = "Brindlemoor.ini";

std::string ownedFile(int supplies, int product, bool producing, bool equipment) {
    return "[Factory]\r\nValid=1\r\nID=0\r\nSupply=" + std::to_string(supplies) +
           "\r\nEquipmentUpgrade=" + (equipment ? "1" : "0") + "\r\nProductVL=" + std::to_string(product) +
           "\r\nProducing=" + (producing ? "1" : "0");
}

class ProductionTest : public SimTest {
protected:
    // Starts the script on a save file and runs its first frame (the load).
    void startWith(const std::string& file) {
        session.writeFile(kFile, file);
        session.start();
        session.runFrames(1);
        ASSERT_TRUE(bm::business().valid);
    }
    // Runs `ms` of game time and returns the game time of every tick seen on the way.
    std::vector<std::int32_t> ticksDuring(int ms) {
        std::vector<std::int32_t> ticks;
        const std::int32_t until = session.time() + ms;
        std::int32_t product = bm::business().product;
        while (session.time() < until) {
            session.runFrames(1);
            if (bm::business().product != product) {
                product = bm::business().product;
                ticks.push_back(bm::business().productionTimer.start);
            }
        }
        return ticks;
    }
};

class ProductionRateTest : public SimTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProductionRateTest, AFullStockMakes33UnitsOneTickPerIntervalAndLeavesOneSupply) {
    const bool equipment = GetParam();
    session.writeFile(kFile, ownedFile(100, 0, true, equipment));
    session.start();
    session.runFrames(1);
    const std::int32_t interval = equipment ? 23000 : 25000;
    std::int32_t last = bm::business().productionTimer.start;  // restarted by the load
    const std::int32_t loaded = last;
    int ticks = 0;
    std::int32_t product = 0;
    while (session.time() < loaded + 40 * interval) {
        session.runFrames(1);
        if (bm::business().product == product) continue;
        ++ticks;
        product = bm::business().product;
        const std::int32_t at = bm::business().productionTimer.start;
        EXPECT_GT(at - last, interval);
        EXPECT_LE(at - last, interval + 16);
        EXPECT_EQ(bm::business().supplies, 100 - 3 * ticks);
        last = at;
    }
    EXPECT_EQ(ticks, 33);
    EXPECT_EQ(bm::business().product, 33);
    EXPECT_EQ(bm::business().supplies, 1);
    // 33 ticks take the 825 s (759 s) of the rates, plus up to a frame per tick for "more than".
    EXPECT_GT(last - loaded, 33 * interval);
    EXPECT_LE(last - loaded, 33 * (interval + 16));
    const std::string file = session.readFile(kFile).value_or("");
    EXPECT_NE(file.find("\r\nSupply=1\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nProductVL=33\r\n"), std::string::npos) << file;
}

INSTANTIATE_TEST_SUITE_P(Equipment, ProductionRateTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Upgraded" : "Plain"; });

TEST(ProductionHoldTest, TooFewSuppliesAFullProductStockOrProductionOffNeverTick) {
    struct Case {
        const char* name;
        int supplies, product;
        bool producing;
        int suppliesAfter, productAfter;
    };
    const std::vector<Case> cases = {
        {"supplies 2", 2, 0, true, 2, 0},
        {"supplies 3: one tick, then none", 3, 0, true, 0, 1},
        {"product 99 to 100, then none", 100, 99, true, 97, 100},
        {"product 100", 100, 100, true, 100, 100},
        {"production off", 100, 0, false, 100, 0},
        {"negative supplies from a hand-edited file, held to 0", -5, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session s(sim::SessionOptions{.frameMs = 100});
        s.writeFile(kFile, ownedFile(c.supplies, c.product, c.producing, false));
        s.start();
        s.runFor(10 * 25000);
        EXPECT_EQ(bm::business().supplies, c.suppliesAfter);
        EXPECT_EQ(bm::business().product, c.productAfter);
        s.end();
        EXPECT_EQ(s.problems(), std::vector<std::string>{});
    }
}

TEST_F(ProductionTest, SwitchingProductionOffAndOnTicksOnTheNextFrame) {
    startWith(ownedFile(100, 0, true, false));
    bm::business().producing = false;
    EXPECT_TRUE(ticksDuring(60000).empty());
    EXPECT_EQ(bm::business().supplies, 100);
    bm::business().producing = true;
    session.runFrames(1);
    EXPECT_EQ(bm::business().product, 1);
    EXPECT_EQ(bm::business().supplies, 97);
    // The timer restarted with that tick: the next one is a full interval away.
    const std::int32_t first = bm::business().productionTimer.start;
    const std::vector<std::int32_t> ticks = ticksDuring(30000);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_GT(ticks[0] - first, 25000);
    EXPECT_LE(ticks[0] - first, 25016);
}

TEST_F(ProductionTest, ADeliveryIsBookedAsPendingSuppliesAndAppliedOnceTheScreenIsBackFor1500Ms) {
    struct Case {
        int supplies;
        float share;
        int pending;
    };
    for (const Case& c : std::vector<Case>{{10, 1.0f, 35}, {10, 1.2f, 40}, {90, 1.0f, 100}, {0, 0.5f, 12}}) {
        bm::BusinessState& b = bm::business();
        b.supplies = c.supplies;
        b.setPendingDelivery(c.share);
        bm::bookPendingDelivery();
        EXPECT_EQ(b.pendingSupplies, c.pending) << c.share;
        EXPECT_FLOAT_EQ(b.pendingDelivery, -1.0f);
        EXPECT_EQ(b.pendingSuppliesTimer.start, session.time());
        b.pendingSupplies = -1;
        bm::bookPendingDelivery();  // nothing waiting: nothing booked
        EXPECT_EQ(b.pendingSupplies, -1);
    }

    startWith(ownedFile(10, 0, false, false));
    bm::BusinessState& b = bm::business();
    // Booked while the screen is black (the entry sequence): nothing happens until it is back.
    session.world().fade = sim::Fade{true, session.time()};
    b.setPendingDelivery(1.2f);
    bm::bookPendingDelivery();
    session.runFor(5000);
    EXPECT_EQ(b.supplies, 10);
    // Fading in takes a second; the value lands in the first frame the screen is fully back.
    session.world().fade = sim::Fade{false, session.time() + 1000};
    const std::int32_t fadeEnd = session.time() + 1000;
    ASSERT_TRUE(session.runUntil([&] { return b.supplies != 10; }, 200));
    EXPECT_EQ(b.supplies, 40);
    EXPECT_EQ(b.pendingSupplies, -1);
    EXPECT_GE(session.time() - 16, fadeEnd);
    EXPECT_LE(session.time() - 16, fadeEnd + 16);

    // Booked with the screen up: more than 1500 ms must pass first.
    b.setPendingDelivery(1.0f);
    bm::bookPendingDelivery();
    const std::int32_t booked = b.pendingSuppliesTimer.start;
    ASSERT_TRUE(session.runUntil([&] { return b.supplies != 40; }, 200));
    EXPECT_EQ(b.supplies, 65);
    EXPECT_GT(session.time() - 16 - booked, 1500);
    EXPECT_LE(session.time() - 16 - booked, 1516);
}

}  // namespace
