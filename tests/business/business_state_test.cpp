// The four sites, the business record's defaults, a fresh record for a site and the derived
// values the app and the sale read.
#include "business/business_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "business/warehouse_site.h"
#include "sim_fixture.h"

namespace {

using bm::BusinessState;
using bm::Vector3;

// The EXPECT macros do not stop the test, so one call can report all three axes. Failures carry
// the line of this helper, which is why the site loop sets a trace naming the site.
void expectPoint(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Adds no members to SimTest; it only gives these tests a suite name of their own.
class BusinessStateTest : public SimTest {};

// The list is filled by buildWarehouseSites() before it is read, and the position in the list is
// the site id that makeBusinessState() takes, so reordering the sites breaks this table and the
// tests below that pick a site by number.
TEST_F(BusinessStateTest, SitesAreBuiltInListOrderWithTheirPricesFactorsAndPlaces) {
    bm::buildWarehouseSites();
    const std::vector<bm::WarehouseSite>& sites = bm::warehouseSites();
    // ASSERT rather than EXPECT, because the code below indexes sites 0 to 3 and must not run on a
    // shorter list.
    ASSERT_EQ(sites.size(), 4u);
    struct Expected {
        std::int32_t price;
        double regionFactor;
        // The table below is filled by position, so the order of these fields has to match the
        // order of its rows. spot3 stands for vehicleSpots[3], the fourth spot.
        Vector3 entrance, entranceRotation, delivery, camera, cameraRotation, spot3, spot3Rotation;
    };
    const Expected expected[4] = {
        {1305000,
         1.0,
         {51.55811f, 6485.7476f, 31.428875f},
         {-9.3e-05f, 0, -44.583473f},
         {64.89847f, 6472.2295f, 31.387693f},
         {62.767776f, 6499.6074f, 37.281845f},
         {0, 0, 161.09195f},
         {62.814156f, 6468.9375f, 31.094679f},
         {0.996918f, -1.196893f, 135.77637f}},
        {2140000,
         0.35,
         {-1462.9211f, -381.63074f, 38.85472f},
         {3e-06f, 0, -134.16325f},
         {-1460.4747f, -385.5584f, 38.576054f},
         {-1453.2284f, -381.5992f, 41.281292f},
         {0, 0, 92.144455f},
         {-1470.744f, -412.89624f, 35.69779f},
         {6.086891f, -7.351346f, 47.559208f}},
        {1150000,
         0.65,
         {387.557f, 3584.6172f, 33.29223f},
         {0, 0, -2.892964f},
         {386.6109f, 3591.918f, 33.292263f},
         {382.41992f, 3599.8032f, 38.35757f},
         {0, 0, -160.60724f},
         {322.91434f, 3557.2212f, 33.248516f},
         {0.267611f, 1.389976f, -152.92453f}},
        {1400000,
         0.0,
         {-252.82486f, -2591.1602f, 6.000631f},
         {0, 0, 85.87335f},
         {-260.86725f, -2583.0747f, 6.000633f},
         {-267.76648f, -2575.9158f, 10.445247f},
         {0, 0, -127.1308f},
         {-238.25285f, -2602.2473f, 5.714157f},
         {0.440883f, 0.019826f, 150.52838f}},
    };
    // Collects the text and the caption of each site to prove them distinct across all sites.
    std::set<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("site " + std::to_string(i));
        const bm::WarehouseSite& s = sites[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.price, e.price);
        EXPECT_DOUBLE_EQ(s.regionFactor, e.regionFactor);
        expectPoint(s.entrance.position, e.entrance.x, e.entrance.y, e.entrance.z);
        expectPoint(s.entrance.rotation, e.entranceRotation.x, e.entranceRotation.y, e.entranceRotation.z);
        expectPoint(s.deliveryPoint, e.delivery.x, e.delivery.y, e.delivery.z);
        expectPoint(s.purchaseCamera.position, e.camera.x, e.camera.y, e.camera.z);
        expectPoint(s.purchaseCamera.rotation, e.cameraRotation.x, e.cameraRotation.y, e.cameraRotation.z);
        expectPoint(s.vehicleSpots[3].position, e.spot3.x, e.spot3.y, e.spot3.z);
        expectPoint(s.vehicleSpots[3].rotation, e.spot3Rotation.x, e.spot3Rotation.y, e.spot3Rotation.z);
        EXPECT_FALSE(s.siteText.empty());
        EXPECT_LE(s.siteText.size(), 15u);
        EXPECT_LE(s.siteCaption.size(), 15u);
        texts.insert(s.siteText);
        texts.insert(s.siteCaption);
    }
    // Four sites with two strings each give 8 entries only if no string repeats; a caption equal
    // to any text would leave 7.
    EXPECT_EQ(texts.size(), 8u);
    // The first spot of each site, which the sale mission places its vehicles from.
    expectPoint(sites[0].vehicleSpots[0].position, 39.244884f, 6445.2007f, 31.091087f);
    expectPoint(sites[1].vehicleSpots[1].rotation, -5.710931f, 4.094579f, -133.21074f);
    expectPoint(sites[2].vehicleSpots[2].position, 324.8551f, 3581.7136f, 33.1941f);
    expectPoint(sites[3].vehicleSpots[0].rotation, 0.50002f, 0.145851f, 150.11603f);
}

// Nothing is built or assigned here, so the test needs the shared record to be in its starting
// state when it runs.
TEST_F(BusinessStateTest, TheProcessStartsNotOwnedWithEveryDefault) {
    const BusinessState& s = bm::business();
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.siteId, -1);
    EXPECT_EQ(s.supplies, 0);
    EXPECT_EQ(s.product, 0);
    // One OR over the flags: a single true one fails the line, though the message won't tell
    // which.
    EXPECT_FALSE(s.firstTime || s.equipmentUpgrade || s.personalUpgrade || s.securityUpgrade || s.disableMusic ||
                 s.producing || s.cargoCollected);
    // One sum stands for ten counters; zero means that each is zero as long as none is negative.
    EXPECT_EQ(s.totalEarnings + s.totalResupplySuccess + s.totalResupplyFailed + s.totalSellsLosSantos +
                  s.totalFailsLosSantos + s.totalSellsBlaineCountry + s.totalFailsBlaineCountry + s.productionCNRaided +
                  s.productionCNSupplies + s.productionCNCapacity,
              0);
    EXPECT_FLOAT_EQ(s.saleFactor, 1.0f);
    EXPECT_FLOAT_EQ(s.priceFactor, 1.0f);
    // The pending fields rest at -1, not at 0 like supplies and product, so code that tests for
    // "nothing pending" has to compare with the right value.
    EXPECT_EQ(s.pendingSupplies, -1);
    EXPECT_FLOAT_EQ(s.pendingDelivery, -1.0f);
    EXPECT_EQ(s.entranceBlip, 0);
    EXPECT_EQ(s.pendingSuppliesTimer.start, 0);
    // The delivery point defaults to the origin, while the transforms checked next default to -1
    // on each axis.
    expectPoint(s.site.deliveryPoint, 0, 0, 0);
    expectPoint(s.site.entrance.position, -1, -1, -1);
    expectPoint(s.site.entrance.rotation, -1, -1, -1);
    expectPoint(s.site.purchaseCamera.position, -1, -1, -1);
    for (const bm::Transform& spot : s.site.vehicleSpots) expectPoint(spot.position, -1, -1, -1);
}

// Fills a record with non-default values, replaces it and checks that none of them survives. Since
// s refers to the shared record, each assignment to it replaces what business() returns.
TEST_F(BusinessStateTest, AFreshRecordOwnsItsSiteKeepsNothingOfTheOldOneAndStartsTheProductionTimer) {
    bm::buildWarehouseSites();
    BusinessState& s = bm::business();
    s = bm::makeBusinessState(2, false);
    s.supplies = 80;
    s.totalEarnings = 5;
    s.securityUpgrade = true;
    s.entranceBlip = 17;
    s.pendingSupplies = 40;
    s.setPendingDelivery(1.2f);
    EXPECT_FLOAT_EQ(s.pendingDelivery, 1.2f);
    // Lets simulated time pass between the two records, so that the timer check below can tell a
    // start at the current time from one carried over from the first record.
    session.runFor(1000);

    s = bm::makeBusinessState(1, true);
    EXPECT_TRUE(s.valid);
    EXPECT_TRUE(s.firstTime);
    EXPECT_EQ(s.siteId, 1);
    EXPECT_EQ(s.site.price, 2140000);
    // The record carries the data of its site, taken from the built list by id.
    EXPECT_EQ(s.site.siteText, bm::warehouseSites()[1].siteText);
    EXPECT_EQ(s.supplies, 0);
    EXPECT_EQ(s.totalEarnings, 0);
    EXPECT_FALSE(s.securityUpgrade);
    EXPECT_EQ(s.entranceBlip, 0);
    EXPECT_EQ(s.pendingSupplies, -1);
    EXPECT_FLOAT_EQ(s.pendingDelivery, -1.0f);
    EXPECT_EQ(s.productionTimer.start, session.time());

    // Valid ids are 0 to 3. 4 is the first one past the end, and the others cover far above, just
    // below and the lowest possible value; each falls back to site 0, with siteId corrected to
    // match.
    for (std::int32_t outside : {7, 4, -1, std::numeric_limits<std::int32_t>::min()}) {
        const BusinessState r = bm::makeBusinessState(outside, false);
        EXPECT_EQ(r.siteId, 0) << outside;
        EXPECT_FLOAT_EQ(r.site.entrance.position.x, 51.55811f) << outside;
    }
}

// A unit is worth 4820, or 6405.4 with the equipment upgrade. Region 1 adds 0.3 * regionFactor and
// region 0 adds the rest of the 0.3, so a site's two bonuses always total 0.3.
TEST_F(BusinessStateTest, SaleValueSuppliesToFillAndSupplyPriceFollowTheirArithmetic) {
    bm::buildWarehouseSites();
    struct Case {
        int site;
        bool upgrade;
        std::int32_t product;
        std::int32_t region;
        std::int32_t expected;
    };
    // Whole dollars, floored: 252596.949 for the third site's 33 units.
    const std::vector<Case> cases = {
        {0, false, 100, -1, 482000},  // no region: no bonus
        {0, false, 100, 1, 626600},   // 482000 * 1.3
        {0, false, 100, 0, 482000},   // 482000 * (1 + 0.3 - 0.3)
        {0, true, 100, 1, 832702},    // 640540 * 1.3
        {1, false, 100, 5, 532610},   // any region but 0 is the first: 482000 * 1.105
        {1, false, 100, 0, 575990},   // 482000 * 1.195
        {1, true, 57, 0, 436303},    {2, true, 33, 1, 252596}, {2, false, 99, 0, 527283},
        {3, false, 100, 1, 482000},  // factor 0: the first region gets no bonus
        {3, false, 100, 0, 626600},  {0, false, 0, 1, 0},      {0, false, 1, -1, 4820},
    };
    // Traced for site 2 with the upgrade, 33 units and region 1: 33 * 6405.4 = 211378.2, the bonus
    // is 0.3 * 0.65 = 0.195, and 211378.2 * 1.195 = 252596.949 floors to 252596.
    for (const Case& c : cases) {
        BusinessState s = bm::makeBusinessState(c.site, false);
        s.equipmentUpgrade = c.upgrade;
        s.product = c.product;
        EXPECT_EQ(s.saleValue(c.region), c.expected)
            << "site " << c.site << " product " << c.product << " region " << c.region;
    }
    BusinessState s = bm::makeBusinessState(0, false);
    s.product = 100;
    // saleFactor scales the whole value: 482000 * 0.5.
    s.saleFactor = 0.5f;
    EXPECT_EQ(s.saleValue(-1), 241000);
    s.product = std::numeric_limits<std::int32_t>::min();  // never worth less than nothing
    EXPECT_EQ(s.saleValue(1), 0);

    // The price is 75000 less 750 for each unit in stock: 97 units give 75000 - 72750 = 2250.
    // Negative stock is not clamped to zero, so -5 leaves 105 to fill at 78750.
    for (const auto& [supplies, toFill, price] : std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
             {0, 100, 75000}, {100, 0, 0}, {1, 99, 74250}, {97, 3, 2250}, {-5, 105, 78750}}) {
        BusinessState r = bm::makeBusinessState(0, false);
        r.supplies = supplies;
        EXPECT_EQ(r.suppliesToFill(), toFill) << supplies;
        EXPECT_EQ(r.supplyPrice(), price) << supplies;
    }
    BusinessState r = bm::makeBusinessState(0, false);
    r.supplies = 33;
    // priceFactor scales the deduction for stock, not the full price: 33 * 750 * 1.5 = 37125. A
    // higher factor therefore lowers the price, and with empty stock it has no effect.
    r.priceFactor = 1.5f;
    EXPECT_EQ(r.supplyPrice(), 37875);  // 75000 - 37125
    r.supplies = 1;
    r.priceFactor = 0.3f;  // 75000 - 225.0000089 truncated toward zero
    EXPECT_EQ(r.supplyPrice(), 74774);
    // Both results leave the 32-bit range here and must stop at its maximum instead of wrapping:
    // 100 + 2147483648 is already 101 too large, and the price is far beyond that.
    r.supplies = std::numeric_limits<std::int32_t>::min();
    r.priceFactor = 1.0f;
    EXPECT_EQ(r.supplyPrice(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.suppliesToFill(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
