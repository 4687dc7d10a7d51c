// The business statistics as the app shows them: two counters to a whole percentage.
#include <gtest/gtest.h>

#include "business/business_state.h"
#include "computer/business_app.h"
#include "sim_fixture.h"

namespace {

// The table fills this by position, success before failure in each pair, so the order of the
// fields must not change.
struct Counters {
    std::int32_t resupplySuccess, resupplyFailed, sellsLosSantos, failsLosSantos, sellsBlaine, failsBlaine;
};

struct StatCase {
    const char* what;
    Counters counters;
    // The two arguments of statPercent. They are passed separately from the counters and need not
    // equal any of them, as with 200 and 1.
    std::int32_t a, b;
    std::int32_t expected;
};

class StatPercent : public SimTest {};

// The plain cases give the difference over the larger count, cut to a whole number: (3 - 1) / 3 is
// 66 and (200 - 1) / 200 is 99. With equal counts or a 0, the figure comes from which counters
// equal a: a success gives 0, a failure 100, and the last match wins.
TEST_F(StatPercent, Table) {
    // Only 4 occurs twice, so 3 matches just a failure counter and 5 just a sale counter.
    const Counters busy{4, 4, 2, 1, 5, 3};  // every pair has moved
    const StatCase cases[] = {
        {"larger first", busy, 3, 1, 66},
        {"larger second: the larger is the divisor either way", busy, 1, 3, 66},
        {"rounded down", busy, 200, 1, 99},
        {"below one percent rounds down to 0", busy, 101, 100, 0},
        // 29 / 100 x 100 is 28.999999999999996 in double precision but 29 in single precision.
        {"single precision", busy, 100, 71, 29},
        {"single precision, swapped", busy, 71, 100, 29},
        {"equal: matches resupply success (0) then failed (100)", busy, 4, 4, 100},
        {"equal: a later match overrides", {4, 4, 4, 2, 1, 1}, 4, 4, 0},
        {"one side 0: a matches a fail counter", busy, 3, 0, 100},
        {"one side 0: a matches a sale counter last", busy, 5, 0, 0},
        {"a 0 matches nothing", busy, 0, 7, 0},
        {"an untouched pair makes it 0", {4, 4, 0, 0, 1, 2}, 4, 4, 0},
        {"an untouched resupply pair makes it 0", {0, 0, 4, 4, 1, 2}, 4, 4, 0},
        {"all counters 0", {0, 0, 0, 0, 0, 0}, 0, 0, 0},
        // Both counts become the same float, so the figure falls to the matching rule.
        {"counts beyond float precision", {1, 2, 3, 4, 5, 16777217}, 16777217, 16777216, 100},
        {"negative counters from a hand-edited file stay in range", busy, -1, -3, 0},
        {"negative against positive stays in range", busy, 5, -5, 100},
    };
    for (const StatCase& c : cases) {
        // All six counters are written for each case, so nothing carries over from the row before.
        bm::BusinessState& s = bm::business();
        s.totalResupplySuccess = c.counters.resupplySuccess;
        s.totalResupplyFailed = c.counters.resupplyFailed;
        s.totalSellsLosSantos = c.counters.sellsLosSantos;
        s.totalFailsLosSantos = c.counters.failsLosSantos;
        s.totalSellsBlaineCountry = c.counters.sellsBlaine;
        s.totalFailsBlaineCountry = c.counters.failsBlaine;
        EXPECT_EQ(bm::statPercent(c.a, c.b), c.expected) << c.what << ": (" << c.a << ", " << c.b << ")";
    }
}

}  // namespace
