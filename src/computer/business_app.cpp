#include "computer/business_app.h"

#include <algorithm>
#include <cmath>

#include "business/business_state.h"

namespace bm {

BusinessApp& businessApp() {
    static BusinessApp app;
    return app;
}

void resetBusinessApp() { businessApp() = BusinessApp{}; }

std::int32_t statPercent(std::int32_t a, std::int32_t b) {
    // Single precision throughout: the figure the movie shows is the float result rounded down.
    if (a != 0 && b != 0 && a != b) {
        const float larger = static_cast<float>(std::max(a, b));
        const float smaller = static_cast<float>(std::min(a, b));
        const float r = (larger - smaller) / larger * 100.0f;
        // Counters edited by hand can be negative; the movie only takes 0..100.
        if (r != 0.0f) return static_cast<std::int32_t>(std::clamp(std::floor(r), 0.0f, 100.0f));
    }
    // Equal counters, or one of them 0: all or nothing, found by matching `a` against the
    // counters; a later match overrides an earlier one.
    const BusinessState& s = business();
    std::int32_t result = 0;
    if (a == s.totalResupplySuccess) result = 0;
    if (a == s.totalResupplyFailed) result = 100;
    if (a == s.totalSellsLosSantos) result = 0;
    if (a == s.totalFailsLosSantos) result = 100;
    if (a == s.totalSellsBlaineCountry) result = 0;
    if (a == s.totalFailsBlaineCountry) result = 100;
    // A counter pair that never moved makes every figure 0, whichever pair the call is for.
    if ((s.totalFailsBlaineCountry == 0 && s.totalSellsBlaineCountry == 0) ||
        (s.totalFailsLosSantos == 0 && s.totalSellsLosSantos == 0) ||
        (s.totalResupplyFailed == 0 && s.totalResupplySuccess == 0)) {
        result = 0;
    }
    return result;
}

}  // namespace bm
