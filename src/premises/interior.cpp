/*
 * Turns the business figures into what the player sees in the warehouse: entity sets for the
 * rooms, and meters for supplies, capacity and stock value. buildStockRows has to run before
 * refreshStockRows, which fills the rows it made. refreshInterior dresses the rooms again and
 * updates the business app.
 */
#include "premises/interior.h"

#include <cmath>

#include "business/business_state.h"
#include "computer/business_app.h"
#include "host/invoke.h"
#include "host/saturating.h"
#include "host/script_hook.h"
#include "premises/workers.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

void setEntitySet(std::int32_t interior, const char* name, bool on) {
    invoke(on ? native::ACTIVATE_INTERIOR_ENTITY_SET : native::DEACTIVATE_INTERIOR_ENTITY_SET, interior, name);
}

// A fade of the interior refresh: the fade itself, then 500 ms of game time with the business
// app kept on screen.
void fadeAndWait(NativeHash fade) {
    // The fade native returns at once, so the hold of the same 500 ms lets it finish before the
    // next step.
    invoke(fade, 500);
    holdAppOnScreen(500);
}

}  // namespace

// With the equipment upgrade, 3 units at a sale factor of 1 give 19216.2, floored to 19216.
std::int32_t stockValue() {
    const BusinessState& b = business();
    const double perUnit = b.equipmentUpgrade ? 6405.4 : 4820.0;
    // A hand-edited product far out of range gives a value at the int32 edge, not a bad cast.
    return saturatingInt32(std::floor(static_cast<double>(b.product) * perUnit * static_cast<double>(b.saleFactor)));
}

void applyEntitySets(std::int32_t interior) {
    const BusinessState& b = business();
    for (const char* name :
         {"coke_cut_04", "coke_cut_05", "security_high", "security_low", "table_equipment_upgrade",
          "coke_press_upgrade", "equipment_upgrade", "equipment_basic", "production_basic", "coke_press_basic"}) {
        // Everything goes off first, so a set left on from an earlier state of the business cannot
        // linger.
        setEntitySet(interior, name, false);
    }
    if (b.supplies > 0 && b.equipmentUpgrade && b.producing) {
        setEntitySet(interior, "coke_cut_04", true);
        if (b.supplies > 49) setEntitySet(interior, "coke_cut_05", true);
    }
    // The high security set is added to the low one, and neither shows while firstTime holds, even
    // with the upgrade owned.
    if (!b.firstTime) {
        setEntitySet(interior, "security_low", true);
        if (b.securityUpgrade) setEntitySet(interior, "security_high", true);
    }
    if (b.equipmentUpgrade) {
        // The basic sets stay on beside the upgraded ones, and firstTime plays no part here,
        // unlike in the branch below.
        for (const char* name : {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade",
                                 "coke_press_upgrade", "equipment_upgrade"}) {
            setEntitySet(interior, name, true);
        }
    } else {
        setEntitySet(interior, "equipment_basic", true);
        if (!b.firstTime) {
            setEntitySet(interior, "production_basic", true);
            setEntitySet(interior, "coke_press_basic", true);
        }
    }
    invoke(native::REFRESH_INTERIOR, interior);
}

void buildStockRows() {
    StockRows& rows = stockRows();
    rows.suppliesRow = makeRow(kRowProgressBar, "", "NO_TEXT");
    rows.capacityRow = makeRow(kRowProgressBar, "", "NO_TEXT");
    rows.stockRow = makeRow(kRowTextLine, "", "NO_TEXT");
    setRowTitle(rows.stockRow, "HUD_STOCK", true);
    setRowValue(rows.stockRow, "");
    setRowTitle(rows.capacityRow, "HUD_CAPACITY", true);
    rows.capacityRow.thin = true;
    rows.capacityRow.fillColour = makeColour(1, 72, 153, 140);
    setRowTitle(rows.suppliesRow, "HUD_SUPPLIES", true);
    rows.suppliesRow.thin = true;
    rows.suppliesRow.dividers = 4;
    appendRow(rows.suppliesRow);
    appendRow(rows.capacityRow);
    appendRow(rows.stockRow);
    // Forces the next refresh to write all three meters, even if the figures equal the last ones
    // shown.
    rows.filled = false;
}

void refreshStockRows() {
    const BusinessState& b = business();
    StockRows& rows = stockRows();
    const std::int32_t value = stockValue();
    // The value is compared as well because the sale factor or the equipment upgrade can change it
    // while the product stands still.
    if (rows.filled && rows.shownSupplies == b.supplies && rows.shownProduct == b.product &&
        rows.shownStockValue == value) {
        return;
    }
    rows.filled = true;
    rows.shownSupplies = b.supplies;
    rows.shownProduct = b.product;
    rows.shownStockValue = value;
    setRowFraction(rows.suppliesRow, b.supplies / 100.0);
    rows.suppliesRow.fillColour = b.supplies > 10 ? makeColour(5, 159, 0, 140) : makeColour(192, 0, 0, 140);
    setRowFraction(rows.capacityRow, b.product / 100.0);
    setRowValue(rows.stockRow, "$ " + formatThousands(value, false));
}

void refreshInterior(std::int32_t interior) {
    fadeAndWait(native::DO_SCREEN_FADE_OUT);
    // The screen is dark by now, which hides the swap of sets and workers.
    applyEntitySets(interior);
    populateWorkers();
    sendBusinessData();
    fadeAndWait(native::DO_SCREEN_FADE_IN);
}

}  // namespace bm
