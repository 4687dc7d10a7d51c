// The sale's payout is all or nothing: a fault in reading or writing the player's cash during the
// last drop's booking, or a cash the game does not answer for, leaves both the cash and the business record as they
// were (the product kept, no earnings, no sale counted), in every variant; a payout that goes through pays and books
// together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/natives.h"
#include "sell_fixture.h"

namespace {

namespace n = bm::native;

constexpr int kProduct = 30;  // one sale vehicle in every variant
constexpr int kCash = 250000;

// The last drop of the sale up to the frame that makes it, so that the next frame books the sale.
std::string lastDropFrame(int variant) {
    const int drops = selltest::pointsPerVehicle(variant);
    std::string s = selltest::makeDrops(variant, drops - 1);
    std::string last = selltest::dropAt(variant, 1, drops);
    // The drop is made in the frame a held control runs; where nothing is held, in the frame after
    // the vehicle reaches the point.
    if (last.find("press 0 190") != std::string::npos) last.erase(last.rfind("wait 1 frames\n"));
    return s + last;
}

// The payout's native calls, in the order the booking makes them: the cash is read, then written;
// last, the read answered false.
struct PayoutFault {
    const char* name;
    const char* line;
    const char* caught;  // what the log says was caught
    bool cashRead;       // the read was made before the fault
};
const PayoutFault kFaults[] = {
    {"model for the read", "fault GET_ENTITY_MODEL", "injected fault in GET_ENTITY_MODEL", false},
    {"the read", "fault STAT_GET_INT", "injected fault in STAT_GET_INT", false},
    {"model for the write", "fault GET_ENTITY_MODEL after 1", "injected fault in GET_ENTITY_MODEL", true},
    {"the write", "fault STAT_SET_INT", "injected fault in STAT_SET_INT", true},
    {"the read unanswered", "cash unreadable", "the player's cash could not be read for the payout", true},
};

class SellPayoutTest : public SellTest, public ::testing::WithParamInterface<int> {
protected:
    std::size_t statReads() const { return session.calls().count(n::STAT_GET_INT); }
};

TEST_P(SellPayoutTest, AFaultInThePayoutBooksNothingAndAPayoutThatGoesThroughBooksAll) {
    const int variant = GetParam();
    startWith(selltest::saveFile(kProduct));
    const bm::BusinessState& b = bm::business();
    for (const PayoutFault& f : kFaults) {
        SCOPED_TRACE(f.name);
        session.world().playerState.statReadsFail = false;
        session.world().playerState.stats[sim::kCashStatMichael] = kCash;
        ASSERT_TRUE(run(selltest::reachDrive(variant, 1) + lastDropFrame(variant) + "expect drops left 0\n"))
            << err.str();
        const std::size_t readsBefore = statReads();
        ASSERT_TRUE(run(std::string(f.line) + "\nwait until state 0 within 3 frames\nwait 2 frames\n")) << err.str();
        EXPECT_EQ(statReads(), readsBefore + (f.cashRead ? 1 : 0));
        // Neither paid nor booked: the product can be sold again.
        EXPECT_EQ(cash(), kCash);
        EXPECT_EQ(b.product, kProduct);
        EXPECT_EQ(b.totalEarnings, 0);
        EXPECT_EQ(b.totalSellsLosSantos + b.totalFailsLosSantos + b.totalSellsBlaineCountry + b.totalFailsBlaineCountry,
                  0);
        EXPECT_TRUE(run("wait 100 frames\nexpect file ProductVL " + std::to_string(kProduct) +
                        "\nexpect file TotalEarnings 0\nexpect file TotalSellsLosSantos 0\n"))
            << err.str();
        EXPECT_EQ(leftovers(), "");
        // The fault came in the booking frame, at the native asked for, and ended the sale.
        const std::vector<std::string> lines = bmtest::logMessages(session);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], std::string("Caught a fault in state 58, back to state 0: ") + f.caught);
        EXPECT_EQ(lines.back(), "Mission ended: sell, cut short by a fault");
    }
    // The same sale without a fault pays the cash and books the record together.
    session.world().playerState.statReadsFail = false;
    session.world().playerState.stats[sim::kCashStatMichael] = kCash;
    const std::int32_t value =
        bm::sell::saleOutcome(b.saleValue(1), variant, selltest::pointsPerVehicle(variant), 1).value;
    ASSERT_GT(value, 0);
    ASSERT_TRUE(run(selltest::reachDrive(variant, 1) + lastDropFrame(variant) + selltest::kToTheEnd)) << err.str();
    EXPECT_EQ(cash(), kCash + value);
    EXPECT_EQ(b.totalEarnings, value);
    EXPECT_EQ(b.product, 0);
    EXPECT_EQ(b.totalSellsLosSantos, 1);
    EXPECT_TRUE(run("wait 100 frames\nexpect file ProductVL 0\nexpect file TotalEarnings " + std::to_string(value) +
                    "\nexpect file TotalSellsLosSantos 1\n"))
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, SellPayoutTest, ::testing::Range(0, bm::sell::kVariantCount));

}  // namespace
