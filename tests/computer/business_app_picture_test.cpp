// The business app in the pictures: its screen drawn from what the plug-in sent the movie, each
// button lit or greyed as the plug-in left it, the radar and cash not drawn over it.
#include <gtest/gtest.h>

#include "business_app_fixture.h"
#include "pictures/frame_picture.h"
#include "script_host/host.h"

namespace {

using sim::pictures::Canvas;
using sim::pictures::Rgb;

class BusinessAppPicture : public BusinessAppTest {
protected:
    // The app's panel in the picture of the frame just run.
    sim::pictures::FramePicture pictureOfTheNextFrame() {
        sim::pictures::FramePicture picture;
        sim::setFrameEndHook([&] { picture = sim::pictures::captureFramePicture(9); });
        session.runFrames(1);
        sim::setFrameEndHook({});
        return picture;
    }
};

int pixelsOf(const Canvas& c, Rgb colour, int left, int right) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = left; x < right; ++x) n += c.pixel(x, y) == colour;
    return n;
}

constexpr Rgb kLit{200, 160, 60}, kGreyed{58, 62, 74};
// The three columns of the app: the business, the upgrades, the buyers.
constexpr int kUpgradesLeft = 440, kUpgradesRight = 830, kBuyersLeft = 840;

TEST_F(BusinessAppPicture, FiguresUpgradesAndBuyersAsSentWithTheirButtonsLitOrGreyed) {
    startWith(bmtest::saveFile(1, "FirstTime=0\r\nSupply=60\r\nProductVL=20\r\nEquipmentUpgrade=1\r\n"));
    openAppAtDesk();
    sim::pictures::FramePicture p = pictureOfTheNextFrame();
    ASSERT_EQ(p.panels.size(), 1u);
    const sim::AppScreen& app = p.panels[0].app;
    ASSERT_TRUE(p.panels[0].isApp);
    EXPECT_TRUE(app.setUp);
    EXPECT_EQ(app.product, 20);
    EXPECT_EQ(app.supplies, 60);
    EXPECT_EQ(app.supplyPrice, 30000.0f);
    // The rows in the order sent; the owned equipment upgrade (id 1) is not offered.
    ASSERT_EQ(app.upgrades.size(), 3u);
    EXPECT_EQ(app.upgrades[0].id, 1);
    EXPECT_FALSE(app.upgrades[0].available);
    EXPECT_TRUE(app.upgrades[1].available);
    EXPECT_TRUE(app.upgrades[2].available);
    ASSERT_EQ(app.buyers.size(), 2u);
    EXPECT_TRUE(app.buyers[0].open && app.buyers[1].open);
    EXPECT_GT(app.buyers[0].value, 0);
    EXPECT_FALSE(p.hudShown) << "the app hides the HUD";

    const Canvas drawn = sim::pictures::drawFramePicture(p);
    EXPECT_GT(pixelsOf(drawn, kGreyed, kUpgradesLeft, kUpgradesRight), 1000) << "the owned upgrade's button";
    EXPECT_GT(pixelsOf(drawn, kLit, kUpgradesLeft, kUpgradesRight), 2000) << "the two upgrades for sale";
    EXPECT_EQ(pixelsOf(drawn, kGreyed, kBuyersLeft, 1280), 0) << "both buyers can be sold to";

    // The overlay dims the screen under it and is drawn over it.
    ASSERT_EQ(click(3014), sim::ClickResult::Read);
    p = pictureOfTheNextFrame();
    ASSERT_TRUE(p.panels[0].hasDialog);
    const Canvas withOverlay = sim::pictures::drawFramePicture(p);
    EXPECT_EQ(pixelsOf(withOverlay, kGreyed, kUpgradesLeft, kUpgradesRight), 0) << "dimmed";
    EXPECT_EQ(withOverlay.pixel(640, 297), kLit) << "the dialog's top edge in the middle of the screen";
}

TEST_F(BusinessAppPicture, ABusinessNotSetUpShowsItsSellButtonsGreyed) {
    startWith(bmtest::saveFile(1, "FirstTime=1\r\n"));
    openAppAtDesk();
    const sim::pictures::FramePicture p = pictureOfTheNextFrame();
    ASSERT_EQ(p.panels.size(), 1u);
    const sim::AppScreen& app = p.panels[0].app;
    EXPECT_FALSE(app.setUp);
    EXPECT_TRUE(app.upgrades.empty());
    ASSERT_EQ(app.buyers.size(), 2u);
    EXPECT_FALSE(app.buyers[0].open || app.buyers[1].open);
    const Canvas drawn = sim::pictures::drawFramePicture(p);
    EXPECT_GT(pixelsOf(drawn, kGreyed, kBuyersLeft, 1280), 2000) << "two greyed sell buttons";
    EXPECT_EQ(pixelsOf(drawn, kLit, kBuyersLeft, 1280), 0);
}

}  // namespace
