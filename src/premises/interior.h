// The warehouse interior dressed to match the business (entity sets), and the three stock meters
// shown at the bottom right while the player is inside.
#pragma once

#include <cstdint>

#include "ui/widget_rows.h"

namespace bm {

struct StockRows {
    WidgetRow suppliesRow;
    WidgetRow capacityRow;
    WidgetRow stockRow;
    // The figures the rows show, so that they are written (and the stock value formatted) only when
    // one changes; false once the rows are built anew.
    bool filled = false;
    std::int32_t shownSupplies = 0;
    std::int32_t shownProduct = 0;
    std::int32_t shownStockValue = 0;
};

extern StockRows* const stockRowsRecord;  // a view into the plug-in's state, read inline
inline StockRows& stockRows() { return *stockRowsRecord; }

// The stock on hand in dollars: product x 6405.4 (4820.0 without the equipment upgrade) x the
// sale factor, rounded down.
std::int32_t stockValue();

// Switches the entity sets of `interior` (the warehouse's, as entering found it) to match the
// business and refreshes the interior.
void applyEntitySets(std::int32_t interior);
// Makes the three meters afresh and puts them on the draw list: supplies, capacity, stock.
void buildStockRows();
// Writes the current supplies, product and stock value into the meters (every frame inside).
void refreshStockRows();
// Re-dresses the interior while the player is at the computer: fade out, entity sets, workers,
// fade back in.
void refreshInterior(std::int32_t interior);

}  // namespace bm
