// The interior's entity sets chosen from the business, and the three stock meters.
#include "premises/interior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "premises/premises_entry.h"
#include "premises/premises_fixture.h"
#include "ui/widget_rows.h"
#include "world/interiors.h"

namespace n = bm::native;

namespace {

// Calls the interior functions directly, with no walk through the door. The set-up stores the
// warehouse's interior handle as if the player had arrived. The tests then write figures into the
// business state, call the function under test and read the result from the simulated warehouse,
// the recorded calls or the meter rows. The business is the one input, so a case has to set each
// figure that its result depends on.
class InteriorTest : public PremisesTest {
protected:
    void SetUp() override {
        PremisesTest::SetUp();
        bm::premises().premisesInterior = sim::kWarehouseInterior;
    }
};

// The basic equipment is shown in each case. The basic production and press sets need either the
// first-time flag cleared or the equipment upgrade. The security sets need the flag cleared, and
// security_high the security upgrade too. The cut sets need the equipment upgrade, running
// production and supplies: 49 shows coke_cut_04 alone, 50 adds coke_cut_05, and 0 shows neither.
TEST_F(InteriorTest, EntitySetsFollowTheBusiness) {
    const struct {
        bool firstTime, equipment, security, producing;
        int supplies;
        std::set<std::string> shown;
    } cases[] = {
        {true, false, false, false, 0, {"equipment_basic"}},
        {true, false, true, true, 80, {"equipment_basic"}},
        {false, false, false, false, 0, {"equipment_basic", "production_basic", "coke_press_basic", "security_low"}},
        {false,
         false,
         true,
         true,
         80,
         {"equipment_basic", "production_basic", "coke_press_basic", "security_low", "security_high"}},
        {false,
         true,
         false,
         true,
         49,
         {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade", "coke_press_upgrade",
          "equipment_upgrade", "security_low", "coke_cut_04"}},
        {false,
         true,
         false,
         true,
         50,
         {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade", "coke_press_upgrade",
          "equipment_upgrade", "security_low", "coke_cut_04", "coke_cut_05"}},
        {false,
         true,
         true,
         true,
         0,
         {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade", "coke_press_upgrade",
          "equipment_upgrade", "security_low", "security_high"}},
        {false,
         true,
         false,
         false,
         100,
         {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade", "coke_press_upgrade",
          "equipment_upgrade", "security_low"}},
        {true,
         true,
         false,
         true,
         100,
         {"equipment_basic", "production_basic", "coke_press_basic", "table_equipment_upgrade", "coke_press_upgrade",
          "equipment_upgrade", "coke_cut_04", "coke_cut_05"}},
    };
    // The cases run on the same interior without a reset, so sets left from the case before would
    // show up. The one with supplies at 0 follows one that had both cut sets on.
    for (const auto& c : cases) {
        bm::BusinessState& b = bm::business();
        b.firstTime = c.firstTime;
        b.equipmentUpgrade = c.equipment;
        b.securityUpgrade = c.security;
        b.producing = c.producing;
        b.supplies = c.supplies;
        bm::applyEntitySets(bm::premises().premisesInterior);
        // The whole set of names is compared, so one shown by mistake fails just as a missing one
        // does.
        EXPECT_EQ(sim::warehouseInterior().shownSets, c.shown)
            << c.firstTime << c.equipment << c.security << c.producing << " " << c.supplies;
    }
}

// Both upgrades, running production and 60 supplies turn on the ten sets the function handles, so
// the log shows the full order.
TEST_F(InteriorTest, EntitySetsSwitchAllOffThenOnInOrderThenRefresh) {
    bm::BusinessState& b = bm::business();
    b.equipmentUpgrade = true;
    b.securityUpgrade = true;
    b.producing = true;
    b.supplies = 60;
    const std::size_t from = session.calls().size();
    bm::applyEntitySets(bm::premises().premisesInterior);
    std::vector<std::string> sequence;
    // Reads just the calls made by applyEntitySets. The check on the first argument covers each of
    // them, so a call on another interior, or one that takes no interior first, fails the test.
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        const sim::Call call = session.calls().at(k);
        if (call.hash() == n::DEACTIVATE_INTERIOR_ENTITY_SET) sequence.push_back(std::string("-").append(call.text(1)));
        if (call.hash() == n::ACTIVATE_INTERIOR_ENTITY_SET) sequence.push_back(std::string("+").append(call.text(1)));
        if (call.hash() == n::REFRESH_INTERIOR) sequence.push_back("refresh");
        EXPECT_EQ(call.i(0), sim::kWarehouseInterior);
    }
    // Ten sets go off before the first goes on, so nothing from an earlier state of the business
    // survives. The single refresh comes last because the game shows changed entity sets after the
    // interior is refreshed.
    EXPECT_EQ(sequence, (std::vector<std::string>{"-coke_cut_04",
                                                  "-coke_cut_05",
                                                  "-security_high",
                                                  "-security_low",
                                                  "-table_equipment_upgrade",
                                                  "-coke_press_upgrade",
                                                  "-equipment_upgrade",
                                                  "-equipment_basic",
                                                  "-production_basic",
                                                  "-coke_press_basic",
                                                  "+coke_cut_04",
                                                  "+coke_cut_05",
                                                  "+security_low",
                                                  "+security_high",
                                                  "+equipment_basic",
                                                  "+production_basic",
                                                  "+coke_press_basic",
                                                  "+table_equipment_upgrade",
                                                  "+coke_press_upgrade",
                                                  "+equipment_upgrade",
                                                  "refresh"}));
}

TEST_F(InteriorTest, StockMetersShowSuppliesCapacityAndStockValue) {
    bm::buildStockRows();
    ASSERT_EQ(bm::timerBarRows().rows.size(), 3u);
    bm::StockRows& rows = bm::stockRows();
    // Addresses are compared because the list holds pointers to the rows inside StockRows. The
    // refresh can therefore change the figures in place without building the list again.
    EXPECT_EQ(bm::timerBarRows().rows[0], &rows.suppliesRow);
    EXPECT_EQ(bm::timerBarRows().rows[1], &rows.capacityRow);
    EXPECT_EQ(bm::timerBarRows().rows[2], &rows.stockRow);
    EXPECT_EQ(rows.suppliesRow.title, "HUD_SUPPLIES");
    EXPECT_TRUE(rows.suppliesRow.titleIsLabel);
    EXPECT_TRUE(rows.suppliesRow.thin);
    EXPECT_EQ(rows.suppliesRow.dividers, 4);
    EXPECT_EQ(rows.capacityRow.title, "HUD_CAPACITY");
    EXPECT_TRUE(rows.capacityRow.thin);
    EXPECT_EQ(rows.stockRow.title, "HUD_STOCK");
    EXPECT_FALSE(rows.stockRow.thin);
    EXPECT_EQ(rows.stockRow.kind, 32);

    // The bar's colour changes between 11 and 10 supplies. The stock value follows the equipment:
    // 482,000 for 100 units is 4,820 each without the upgrade, 640,540 is 6,405.4 each with it.
    const struct {
        int supplies, product;
        bool equipment;
        int green;          // fill colour of the supplies bar (green component)
        const char* value;  // stock line
    } cases[] = {
        {11, 0, false, 159, "$ 0"},
        {10, 100, false, 0, "$ 482,000"},
        {0, 100, true, 0, "$ 640,540"},
        {100, 37, true, 159, "$ 236,999"},  // 37 x 6405.4 = 236999.8, rounded down
        // Hand-edited stock far out of range: the value is held at the 32-bit edges.
        {0, std::numeric_limits<std::int32_t>::min(), true, 0, "$ -2,147,483,648"},
        {0, std::numeric_limits<std::int32_t>::max(), false, 0, "$ 2,147,483,647"},
    };
    for (const auto& c : cases) {
        bm::BusinessState& b = bm::business();
        b.supplies = c.supplies;
        b.product = c.product;
        b.equipmentUpgrade = c.equipment;
        bm::refreshStockRows();
        EXPECT_EQ(rows.suppliesRow.fillColour.green, c.green) << c.supplies;
        // The red component confirms the whole colour change: 5 goes with the green of 159, and
        // 192 with a green of 0.
        EXPECT_EQ(rows.suppliesRow.fillColour.red, c.green ? 5 : 192) << c.supplies;
        EXPECT_DOUBLE_EQ(rows.suppliesRow.fraction, c.supplies / 100.0);
        // The capacity bar is held between 0 and 1, so a product of 37 fills 0.37 of it, while the
        // two extreme figures give an empty and a full bar.
        EXPECT_DOUBLE_EQ(rows.capacityRow.fraction, std::clamp(c.product / 100.0, 0.0, 1.0));
        EXPECT_EQ(rows.stockRow.value, c.value);
    }
    EXPECT_EQ(rows.capacityRow.fillColour.blue, 153);
    // Rows built anew (on the next entry) are filled again, though the figures stayed.
    bm::clearRows();
    bm::buildStockRows();
    // Building the rows leaves the value blank; the text comes with the first refresh.
    EXPECT_EQ(rows.stockRow.value, "");
    bm::refreshStockRows();
    // The business still holds the last case's figures. A refresh that skipped its work because
    // the figures had not changed would leave the new rows blank.
    EXPECT_EQ(rows.stockRow.value, "$ 2,147,483,647");
    EXPECT_DOUBLE_EQ(rows.capacityRow.fraction, 1.0);
}

}  // namespace
