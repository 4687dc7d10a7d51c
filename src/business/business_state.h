// The business record: what is owned, supplies and product, upgrades, counters, and a copy of the
// owned site. One process-wide instance; every feature reads and writes the business through it.
#pragma once

#include <cstdint>

#include "business/warehouse_site.h"
#include "host/timer.h"

namespace bm {

struct BusinessState {
    std::int32_t supplies = 0;  // 0 to 100 in play
    bool firstTime = false;     // the set-up mission is still to be done
    std::int32_t siteId = -1;   // index of the owned site
    bool valid = false;         // the premises are owned
    bool equipmentUpgrade = false;
    bool personalUpgrade = false;
    bool securityUpgrade = false;
    std::int32_t totalResupplySuccess = 0;
    std::int32_t totalResupplyFailed = 0;
    std::int32_t totalEarnings = 0;
    std::int32_t totalSellsLosSantos = 0;
    std::int32_t totalFailsLosSantos = 0;
    std::int32_t totalSellsBlaineCountry = 0;
    std::int32_t totalFailsBlaineCountry = 0;
    float saleFactor = 1.0f;   // multiplier of sale values
    float priceFactor = 1.0f;  // multiplier of the prices the app charges
    std::int32_t productionCNRaided = 0;
    std::int32_t productionCNSupplies = 0;
    std::int32_t productionCNCapacity = 0;
    std::int32_t product = 0;   // 0 to 100 in play
    bool disableMusic = false;  // mission music off; a setting edited in the save file
    bool producing = false;     // production switched on
    WarehouseSite site;         // copy of the owned site; all geometry is read through it
    // Started by makeBusinessState; the record the process starts with holds 0 here.
    Timer productionTimer;
    Timer pendingSuppliesTimer;
    std::int32_t pendingSupplies = -1;  // supplies waiting to be applied by the main loop; -1 = none
    float pendingDelivery = -1.0f;      // share of a resupply waiting to be booked; -1 = none
    std::int32_t entranceBlip = 0;      // entrance blip handle; 0 none, as the game answers for no blip
    bool cargoCollected = false;        // the running mission's cargo has been collected

    // The value of the product on hand. region: -1 no region (no bonus), 0 the second sale
    // region, anything else the first.
    std::int32_t saleValue(std::int32_t region) const;
    // Supplies missing to a full stock of 100.
    std::int32_t suppliesToFill() const;
    // What filling the stock costs: 750 dollars per missing unit, times the price factor.
    std::int32_t supplyPrice() const;
    void setPendingDelivery(float share) { pendingDelivery = share; }
};

// The process-wide record.
BusinessState& business();
void resetBusinessState();

// A fresh record owning site `siteIndex` (site 0 when the index is not in the site list), with
// every counter, flag, upgrade and pending value at its default and the production timer started.
BusinessState makeBusinessState(std::int32_t siteIndex, bool firstTime);

}  // namespace bm
