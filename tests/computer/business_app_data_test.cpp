// What the app sends its movie when it opens: the player, the business in its two forms, the
// figures, the upgrade rows and the buyers, with every argument.
#include <gtest/gtest.h>

#include "business_app_fixture.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

TEST_F(BusinessAppTest, OpeningWaitsForTheMovieAndSendsABusinessNotYetSetUp) {
    // Site 2 (Sandy Shores, region factor 0.65), bought but the set-up mission not done.
    startWith(bmtest::saveFile(2, "FirstTime=1\r\nSupply=0\r\nProductVL=10\r\nEquipmentUpgrade=1\r\n"));
    openAppAtDesk();

    const auto requests = session.calls().find(n::REQUEST_SCALEFORM_MOVIE_INSTANCE);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text(0), "BIKER_BUSINESSES");
    const int requestFrame = requests[0].frame();
    // Opened once the turn to the screen has gone far enough.
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::CREATE_SYNCHRONIZED_SCENE, n::REQUEST_SCALEFORM_MOVIE_INSTANCE, n::SET_AUDIO_FLAG}));
    const int handle = movieHandle();
    ASSERT_NE(handle, -1);
    EXPECT_EQ(movie(handle).name, "BIKER_BUSINESSES");
    // Nothing is sent before the movie has loaded; the wait polls a frame at a time.
    EXPECT_GE(session.calls().count(n::HAS_SCALEFORM_MOVIE_LOADED), 2u);
    EXPECT_EQ(sim::movieCalls(handle).front().frame, requestFrame + session.world().loadDelayFrames);

    const std::vector<std::string> expected = {
        "SET_PLAYER_DATA(\"Michael\", 1)",
        "ADD_BUSINESS(0, 4, \"Desert hangar\", \"Sandy Shores\", \"Desert hangar\", 4, 0, 0, 0, 0, 0, false, 0, 0, 0, "
        "true, 0)",
        "ADD_BUSINESS_STATS(0, 0, 0, 0, 0, 0)",
        // Offers for 10 units with the equipment upgrade: 10 x 6405.4 x 1.195 and x 1.105.
        "ADD_BUSINESS_BUYER(1, 1, \"OR_BYR_DETAILS2\", \"OR_GOODS_BYR2\", 76544)",
        "ADD_BUSINESS_BUYER(1, 2, \"OR_BYR_DETAILS1\", \"OR_GOODS_BYR1\", 70779)",
        "SET_BUSINESS_BUYER_STATUS(1, 1, false)",
        "SET_BUSINESS_BUYER_STATUS(1, 2, false)",
        "showScreen(5)",
    };
    EXPECT_EQ(callsSince(handle, 0), expected);
}

TEST_F(BusinessAppTest, ARunningBusinessGetsItsFiguresUpgradeRowsTwiceAndOpenBuyers) {
    startWith(bmtest::saveFile(
        2,
        "FirstTime=0\r\nSupply=60\r\nProductVL=40\r\nProducing=1\r\nEquipmentUpgrade=1\r\nPersonalUpgrade=1\r\n"
        "SecurityUpgrade=0\r\nTotalResupplySuccess=3\r\nTotalResupplyFailed=1\r\nTotalEarnings=1234567\r\n"
        "TotalSellsLosSantos=4\r\nTotalFailsLosSantos=1\r\nTotalSellsBlaineCountry=2\r\n"
        "TotalFailsBlaineCountry=2\r\nProductionCNRaided=5\r\nProductionCNSupplies=7\r\n"
        "ProductionCNCapacity=9\r\n"));
    openAppAtDesk();
    const std::vector<std::string> expected = {
        "SET_PLAYER_DATA(\"Michael\", 1)",
        // product 40, supplies 60, earnings, raids, sales in the first region plus failures in the
        // second (4 + 2), and the price of filling the stock: 40 missing units at 750.
        "ADD_BUSINESS(1, 4, \"Desert hangar\", \"Sandy Shores\", \"Desert hangar\", 1, 0, 0, 40, 0, 60, true, 1234567, "
        "5, 6, true, 30000f)",
        // Resupplies 3 won / 1 lost: 66; first region 1 failed / 4 sold: 75; second region 2 and 2:
        // equal counts, 2 matches the second region's failures last: 100.
        "ADD_BUSINESS_STATS(1, 66, 75, 100, 7, 9)",
        "ADD_BUSINESS_UPGRADE(1, 1, \"OR_UPG_0\", 935000f, \"coke_upg_0\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 1, false)",
        "ADD_BUSINESS_UPGRADE(1, 3, \"OR_UPG_1\", 390000f, \"coke_upg_2\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 3, false)",
        "ADD_BUSINESS_UPGRADE(1, 2, \"OR_UPG_2\", 570000f, \"coke_upg_1\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 2, false)",
        "SET_START_PRODUCTION_STATUS(true)",
        // Offered for sale where the flag the row's own purchase sets is not owned: row 1 the
        // equipment upgrade (owned), row 3 the staff upgrade (owned), row 2 the security upgrade.
        "ADD_BUSINESS_UPGRADE(1, 1, \"OR_UPG_0\", 935000f, \"coke_upg_0\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 1, false)",
        "ADD_BUSINESS_UPGRADE(1, 3, \"OR_UPG_1\", 390000f, \"coke_upg_2\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 3, false)",
        "ADD_BUSINESS_UPGRADE(1, 2, \"OR_UPG_2\", 570000f, \"coke_upg_1\")",
        "SET_BUSINESS_UPGRADE_STATUS(1, 2, true)",
        "SET_START_PRODUCTION_STATUS(true)",
        // 40 units x 6405.4: x 1.195 = 306178.12, x 1.105 = 283118.68, rounded down.
        "ADD_BUSINESS_BUYER(1, 1, \"OR_BYR_DETAILS2\", \"OR_GOODS_BYR2\", 306178)",
        "ADD_BUSINESS_BUYER(1, 2, \"OR_BYR_DETAILS1\", \"OR_GOODS_BYR1\", 283118)",
        "SET_BUSINESS_BUYER_STATUS(1, 1, true)",
        "SET_BUSINESS_BUYER_STATUS(1, 2, true)",
        "showScreen(5)",
    };
    EXPECT_EQ(callsSince(movieHandle(), 0), expected);
}

TEST_F(BusinessAppTest, ProductionStatusAndOfferedUpgradesFollowTheBusiness) {
    // Nothing owned, production off, no product, every counter 0: all figures 0, every row for
    // sale, the first production status false.
    startWith(bmtest::saveFile(0, "FirstTime=0\r\nSupply=100\r\nProductVL=0\r\nProducing=0\r\n"));
    openAppAtDesk();
    const auto calls = callsSince(movieHandle(), 0);
    const auto has = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(
        has("ADD_BUSINESS(1, 4, \"Forest lock-up\", \"Paleto Bay\", \"Forest lock-up\", 1, 0, 0, 0, 0, 100, "
            "true, 0, 0, 0, true, 0f)"));
    EXPECT_TRUE(has("ADD_BUSINESS_STATS(1, 0, 0, 0, 0, 0)"));
    EXPECT_EQ(calls[9], "SET_START_PRODUCTION_STATUS(false)");
    EXPECT_EQ(calls[11], "SET_BUSINESS_UPGRADE_STATUS(1, 1, true)");
    EXPECT_EQ(calls[13], "SET_BUSINESS_UPGRADE_STATUS(1, 3, true)");
    EXPECT_EQ(calls[15], "SET_BUSINESS_UPGRADE_STATUS(1, 2, true)");
    EXPECT_EQ(calls[16], "SET_START_PRODUCTION_STATUS(true)");
    EXPECT_TRUE(has("ADD_BUSINESS_BUYER(1, 1, \"OR_BYR_DETAILS2\", \"OR_GOODS_BYR2\", 0)"));
}

}  // namespace
