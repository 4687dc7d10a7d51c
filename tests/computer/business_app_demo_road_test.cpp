// The demo road's business app stretch: seated at the desk, the app opened, supplies bought,
// production switched on, the staff upgrade bought, the app closed; then the set-up mission
// started from the app and played to the delivery, and the product sold to the first buyer.
#include <gtest/gtest.h>

#include <sstream>

#include "business/business_save.h"
#include "business_app_fixture.h"
#include "scenarios/demo_road.h"

namespace {

class DemoRoadApp : public BusinessAppTest {};

TEST_F(DemoRoadApp, TheRoadPlaysTheApp) {
    session.start();
    std::ostringstream out;
    ASSERT_TRUE(sim::playDemoRoad(session, out)) << out.str();
    const std::string transcript = out.str();
    for (const char* line :
         {"app: selection 3014 clicked; the overlay \"Buy supplies for $75, 000?\" [WHOUSE_CONF|WHOUSE_CANC]",
          "app: selection 101 clicked; the overlay \"Supplies purchased.\" [OR_OVRLY_OK|]",
          "app: selection 3005 clicked; the overlay \"Start production?\" [WHOUSE_CONF|WHOUSE_CANC]",
          "app: selection 3009 clicked; the overlay \"Buy this upgrade?\" [WHOUSE_CONF|WHOUSE_CANC]",
          "| personalupgrade=1", "| producing=1"}) {
        EXPECT_NE(transcript.find(line), std::string::npos) << line;
    }
    const bm::BusinessState& b = bm::business();
    EXPECT_TRUE(b.producing);
    EXPECT_TRUE(b.personalUpgrade);
    EXPECT_FALSE(b.equipmentUpgrade);
    // The set-up mission was played to the delivery: the business is set up and producing, and
    // what it produced was sold in the first sale area.
    EXPECT_FALSE(b.firstTime);
    EXPECT_GT(b.totalEarnings, 0);
    EXPECT_EQ(b.totalSellsLosSantos, 1);
    for (const char* line :
         {"feed: Supplies collected", "phone: LJT calls", "phone: call with LJT connected",
          "title card: ~w~Business Set-Up / ~w~Collect the supplies for the warehouse",
          "objective: Take the ~b~van~w~ to the ~y~warehouse~w~.", "objective: Get back in the ~b~van~w~."}) {
        EXPECT_NE(transcript.find(line), std::string::npos) << line;
    }
    // 2,000,000 less the site (1,305,000), the supplies (75,000) and the staff upgrade (390,000),
    // and the sale's earnings paid in.
    EXPECT_EQ(b.totalEarnings, 37596);
    EXPECT_EQ(playerCash(), 230000 + 37596);
    for (const char* line :
         {"cash: $230,000, before the sale", "title card: ~g~Sale complete / product", "| totalsellslossantos=1"}) {
        EXPECT_NE(transcript.find(line), std::string::npos) << line;
    }
    // The road gives every label it shows a text: what a player sees reads as words.
    EXPECT_EQ(transcript.find("<missing text"), std::string::npos)
        << transcript.substr(transcript.find("<missing text"), 80);
    EXPECT_EQ(sim::frontendState().autosaves, 3);  // the site, the supplies, the upgrade
    EXPECT_EQ(sim::openAppMovie(), 0);
    // What the purchase, the app's buys, the set-up mission, production and the sale (three units,
    // $37,596 in the first area) leave on the disk: the bytes of the whole read, merge and replace
    // that every save once made on the script thread.
    EXPECT_EQ(
        session.readFile(bm::kSaveFileName),
        "[factory]\r\nvalid=1\r\nid=0\r\nsupply=91\r\nfirsttime=0\r\ndisablemusic=0\r\nequipmentupgrade=0\r\n"
        "personalupgrade=1\r\nsecurityupgrade=0\r\ntotalresupplysuccess=0\r\ntotalresupplyfailed=0\r\n"
        "totalearnings=37596\r\ntotalsellslossantos=1\r\ntotalfailslossantos=0\r\ntotalsellsblainecountry=0\r\n"
        "totalfailsblainecountry=0\r\nproductioncnraided=0\r\nproductioncnsupplies=0\r\nproductioncncapacity=0\r\n"
        "productvl=0\r\nproducing=1");
}

}  // namespace
