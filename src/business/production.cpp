#include "business/production.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "business/business_state.h"
#include "host/invoke.h"
#include "host/log.h"
#include "host/timer.h"

namespace bm {

void productionTick() {
    BusinessState& s = business();
    if (!s.producing || s.supplies < 3 || s.product >= 100) return;
    const std::int32_t interval = s.equipmentUpgrade ? 23000 : 25000;
    if (elapsed(s.productionTimer) > interval) {
        startTimer(s.productionTimer);
        s.supplies -= 3;
        s.product = std::min(s.product + 1, 100);
    }
}

void bookPendingDelivery() {
    BusinessState& s = business();
    if (s.pendingDelivery == -1.0f) return;
    // The share is a vehicle's health ratio times a factor; hold it to a sane range before the
    // integer conversion so a strange health value cannot overflow it.
    const double share = std::isfinite(s.pendingDelivery) ? std::clamp<double>(s.pendingDelivery, -1e6, 1e6) : 0.0;
    const auto added = static_cast<std::int32_t>(25.0 * share);
    s.pendingSupplies = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{s.supplies} + added, 100));
    logLine("Supplies delivered: %d added, %d to %d", added, s.supplies, s.pendingSupplies);
    startTimer(s.pendingSuppliesTimer);
    s.pendingDelivery = -1.0f;
}

void applyPendingSupplies() {
    BusinessState& s = business();
    if (s.pendingSupplies == -1) return;
    if (!invoke<bool>(native::IS_SCREEN_FADED_IN)) return;
    if (elapsed(s.pendingSuppliesTimer) <= 1500) return;
    s.supplies = s.pendingSupplies;
    s.pendingSupplies = -1;
}

}  // namespace bm
