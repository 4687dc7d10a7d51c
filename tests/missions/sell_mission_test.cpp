// The sale played end to end: every variant in both areas with all, some and no drops, and what
// it books into the business, the player's cash and the save file.
#include "missions/sell_mission.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "computer/mission_selection.h"
#include "sell_fixture.h"
#include "world/movies.h"

namespace {

// The numeric values index the text arrays in PrintTo and name, so a new or moved enumerator needs
// the same change in both.
enum class Deliveries { All, Some, None };

struct SaleCase {
    int variant;
    int area;
    Deliveries deliveries;
};
// gtest finds this by argument-dependent lookup, so it has to stay in SaleCase's namespace;
// failures then print words instead of raw bytes.
void PrintTo(const SaleCase& c, std::ostream* out) {
    const char* how[] = {"every drop", "some drops", "no drop"};
    *out << "variant " << c.variant << (c.area == 1 ? ", Los Santos, " : ", Blaine County, ")
         << how[static_cast<int>(c.deliveries)];
}

// gtest accepts only letters, digits and underscores here and needs each name to be unique, so the
// words run together: {2, 0, Some} gives Variant2BlaineCountySome.
std::string name(const testing::TestParamInfo<SaleCase>& info) {
    const char* how[] = {"All", "Some", "None"};
    return "Variant" + std::to_string(info.param.variant) + (info.param.area == 1 ? "LosSantos" : "BlaineCounty") +
           how[static_cast<int>(info.param.deliveries)];
}

// Six cases per variant, four for kSingleRun. gtest calls this while registering tests, before any
// fixture exists, so it can't use the session.
std::vector<SaleCase> allCases() {
    std::vector<SaleCase> cases;
    for (int variant = 0; variant < bm::sell::kVariantCount; ++variant) {
        for (int area : {1, 0}) {
            for (Deliveries d : {Deliveries::All, Deliveries::Some, Deliveries::None}) {
                // Variant 4 has one vehicle with one drop: all or nothing.
                if (variant == bm::sell::kSingleRun && d == Deliveries::Some) continue;
                cases.push_back({variant, area, d});
            }
        }
    }
    return cases;
}

// The titles the result cards showed, in order.
std::vector<std::string> cardTitles() {
    std::vector<std::string> titles;
    for (const auto& [handle, movie] : sim::world().movies) {
        if (movie.name != "MIDSIZED_MESSAGE") continue;
        for (const sim::MovieMethodCall* call : sim::movieCallsOf(handle, "SHOW_SHARD_MIDSIZED_MESSAGE"))
            titles.push_back(call->args.at(0).text);
    }
    return titles;
}

class SaleEndToEnd : public SellTest, public testing::WithParamInterface<SaleCase> {};

TEST_P(SaleEndToEnd, BooksWhatWasDeliveredAndLeavesNothing) {
    const SaleCase c = GetParam();
    session.world().labels[0x99F9F641u] = "SALE DONE";
    session.world().labels[0x2BE43825u] = "SALE FAILED";
    // Non-zero starting totals show that the sale adds to what was loaded instead of overwriting
    // it.
    startWith(selltest::saveFile(100, "TotalEarnings=1000\r\nTotalSellsLosSantos=2\r\nTotalFailsBlaineCountry=3\r\n"));
    ASSERT_TRUE(run(std::string(selltest::kSaleLabels) + selltest::reachDrive(c.variant, c.area)))
        << err.str() << out.str();

    // These counts give 4 x 1 = 4 drops for kParkedSwap, 1 for kSingleRun and 3 x 5 = 15 for the
    // rest.
    const int vehicles = c.variant == bm::sell::kParkedSwap ? 4 : c.variant == bm::sell::kSingleRun ? 1 : 3;
    const int total = vehicles * selltest::pointsPerVehicle(c.variant);
    // Some: about half. In variant 2 a whole vehicle, since leaving in the middle of a chain takes
    // the chain's drops back.
    const int some = c.variant == bm::sell::kChain ? 5 : total / 2;
    const int drops = c.deliveries == Deliveries::All ? total : c.deliveries == Deliveries::Some ? some : 0;
    // Read before the first drop, because the product is down to 0 by the end. A zero value would
    // let the payout checks pass with nothing paid.
    const std::int32_t saleValue = bm::business().saleValue(c.area);
    ASSERT_GT(saleValue, 0);
    const std::string count = std::to_string(total);
    ASSERT_TRUE(run("expect drops left " + count + "\nexpect row contains 0/" + count + "\nexpect rows 2\n" +
                    selltest::makeDrops(c.variant, drops) + "wait 1 frames\n"))
        << err.str() << out.str();
    // Undelivered vehicles are wrecked to bring the sale to its end. With 7 of 15 drops, vehicle 1
    // is empty and vehicle 2 has two drops made, so 2 and 3 are wrecked.
    if (c.deliveries != Deliveries::All) {
        ASSERT_TRUE(run("expect drops left " + std::to_string(total - drops) + "\nexpect row contains " +
                        std::to_string(drops) + "/" + count + "\n" +
                        selltest::wreckTheRest(c.variant, vehicles, drops)))
            << err.str() << out.str();
    }
    ASSERT_TRUE(run(selltest::kToTheEnd)) << err.str() << out.str();

    std::int64_t value = 0;
    if (drops > 0) {
        // Multiplying as double before dividing keeps the fraction until trunc: a sale value of
        // 1000 with 7 of 15 drops pays 466. kChain adds a flat 6000, whether one vehicle or all
        // three were emptied, but nothing without a drop.
        value = static_cast<std::int64_t>(std::trunc(static_cast<double>(saleValue) * drops / total));
        if (c.variant == bm::sell::kChain) value += 6000;
    }
    const bm::BusinessState& b = bm::business();
    EXPECT_EQ(b.totalEarnings, 1000 + value);
    EXPECT_EQ(cash(), 250000 + value);
    EXPECT_EQ(b.product, 0);
    const bool losSantos = c.area == 1;
    // One drop is enough to count as a sell, even though a partial delivery still shows the failed
    // card below.
    EXPECT_EQ(b.totalSellsLosSantos, 2 + (drops > 0 && losSantos ? 1 : 0));
    EXPECT_EQ(b.totalSellsBlaineCountry, drops > 0 && !losSantos ? 1 : 0);
    EXPECT_EQ(b.totalFailsLosSantos, drops == 0 && losSantos ? 1 : 0);
    EXPECT_EQ(b.totalFailsBlaineCountry, 3 + (drops == 0 && !losSantos ? 1 : 0));
    EXPECT_TRUE(run("expect file TotalEarnings " + std::to_string(1000 + value) +
                    "\nexpect file ProductVL 0\n"
                    "expect rows 0\nexpect flares 0\n"))
        << err.str();
    const std::vector<std::string> titles = cardTitles();
    // Stops here when no card was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), c.deliveries == Deliveries::All ? "SALE DONE" : "SALE FAILED");
    // Comparing with an empty string makes a failure list what was left behind.
    EXPECT_EQ(leftovers(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, SaleEndToEnd, testing::ValuesIn(allCases()), name);

}  // namespace
