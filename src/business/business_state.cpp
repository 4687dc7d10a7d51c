/*
 * Builds and clears the business record and derives sale, supply and price figures from it,
 * calculating in double and narrowing through saturatingInt32 last.
 */
#include "business/business_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/saturating.h"

namespace bm {

void resetBusinessState() { business() = BusinessState{}; }

BusinessState makeBusinessState(std::int32_t siteIndex, bool firstTime) {
    BusinessState state;
    startTimer(state.productionTimer);
    state.valid = true;
    state.firstTime = firstTime;
    const std::vector<WarehouseSite>& sites = warehouseSites();
    // With an empty list siteId still becomes 0, while site keeps its defaults.
    if (siteIndex < 0 || static_cast<std::size_t>(siteIndex) >= sites.size()) siteIndex = 0;
    state.siteId = siteIndex;
    if (!sites.empty()) state.site = sites[static_cast<std::size_t>(siteIndex)];
    return state;
}

std::int32_t BusinessState::saleValue(std::int32_t region) const {
    double bonus = 1.0;
    if (region != -1) {
        // The regions split a 0.3 bonus: a regionFactor of 0.8 gives 1.24 for the first and 1.06
        // for region 0.
        const double c = site.regionFactor * 0.3;
        bonus = region != 0 ? 1.0 + c : 1.0 + (0.3 - c);
    }
    // Worth of 100 units: 50 without upgrade or bonus, at factor 1, give 241000.
    const double base = equipmentUpgrade ? 640540.0 : 482000.0;
    const double v = base * bonus * static_cast<double>(product) * 0.01 * static_cast<double>(saleFactor);
    // Never below 0: a negative product (a hand-edited file) must not cost the player money.
    return std::max(0, saturatingInt32(std::floor(v)));
}

// Goes negative when supplies exceed 100.
std::int32_t BusinessState::suppliesToFill() const { return saturatingInt32(100.0 - static_cast<double>(supplies)); }

std::int32_t BusinessState::supplyPrice() const {
    // Truncated toward zero, as the conversion does.
    return saturatingInt32(
        std::trunc(75000.0 - static_cast<double>(supplies) * 750.0 * static_cast<double>(priceFactor)));
}

}  // namespace bm
