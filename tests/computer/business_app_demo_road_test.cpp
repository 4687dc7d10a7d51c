// The demo road's business app stretch: bought, seated at the desk, the app opened, supplies
// bought, production switched on, the staff upgrade bought, the app closed.
#include <gtest/gtest.h>

#include <sstream>

#include "business_app_fixture.h"
#include "demo_road.h"

namespace {

class DemoRoadApp : public BusinessAppTest {};

TEST_F(DemoRoadApp, TheRoadPlaysTheAppAndLeavesThePlayerAtTheDesk) {
    session.start();
    std::ostringstream out;
    ASSERT_TRUE(sim::playDemoRoad(session, out)) << out.str();
    const std::string transcript = out.str();
    for (const char* line : {"app: overlay \"Buy supplies for $75, 000?\" [WHOUSE_CONF | WHOUSE_CANC]",
                             "app: overlay \"Supplies purchased.\" [OR_OVRLY_OK]", "app: overlay \"Start production?\"",
                             "app: closed; ScriptState 8", "| personalupgrade=1", "| producing=1"}) {
        EXPECT_NE(transcript.find(line), std::string::npos) << line;
    }
    const bm::BusinessState& b = bm::business();
    EXPECT_TRUE(b.producing);
    EXPECT_TRUE(b.personalUpgrade);
    EXPECT_EQ(bm::runtime().scriptState, 8);
    // 2,000,000 less the site (1,305,000), the supplies (75,000) and the staff upgrade (390,000).
    EXPECT_EQ(playerCash(), 230000);
    EXPECT_EQ(sim::frontendState().autosaves, 3);  // the site, the supplies, the upgrade
}

}  // namespace
