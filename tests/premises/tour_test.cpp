// The first-visit tour after a purchase: the purchase view, three spline shots with their help
// labels and holds, HUD and radar hidden until the end, then the player inside with control.
#include <gtest/gtest.h>

#include "premises/premises_fixture.h"
#include "world/cameras.h"
#include "world/ped_state.h"

namespace n = bm::native;

namespace {

class TourTest : public PremisesTest {
protected:
    void buySite0() {
        session.start();
        setCash(2000000);
        standAt(bmtest::kSite0Door);
        session.runFrames(2);
        press(51);
        ASSERT_TRUE(runUntilState(bm::state::kPurchaseView, 20));
    }
};

TEST_F(TourTest, StatesShotsHelpLabelsAndHolds) {
    buySite0();
    const std::int32_t boughtAt = bm::runtime().stateTimer.start;

    // The purchase view holds for more than 2500 ms with its help, HUD and radar hidden.
    session.runFrames(2);
    EXPECT_EQ(helpLabels(), (std::vector<std::uint32_t>{0xAAAC2442u}));
    EXPECT_FALSE(sim::world().playerState.hudShown);
    EXPECT_FALSE(sim::world().playerState.radarShown);
    ASSERT_TRUE(runUntilState(bm::state::kTourEntering, 400));
    EXPECT_GT(session.time() - boughtAt, 2500);

    // Entering runs with the first shot; the state moves on once the entry is done.
    ASSERT_TRUE(runUntilState(bm::state::kTourFirstShot, 400));
    EXPECT_FALSE(sim::entityVisible(sim::world().playerPed));
    EXPECT_EQ(sim::cameraState().cameras.size(), 1u) << "the purchase camera is gone";

    const struct {
        int state;
        int next;
        std::uint32_t help;
        float nodeAx, nodeBx, nodeByaw;
    } shots[] = {
        {bm::state::kTourFirstShot, bm::state::kTourSecondShot, 0xFBBCC87Bu, 1086.8604f, 1087.0367f, -123.58092f},
        {bm::state::kTourSecondShot, bm::state::kTourThirdShot, 0x3FCF509Fu, 1091.9347f, 1095.087f, 89.43222f},
        {bm::state::kTourThirdShot, bm::state::kTourEnd, 0x1F0E0F1Du, 1087.2445f, 1086.9388f, 135.94032f},
    };
    for (const auto& shot : shots) {
        ASSERT_EQ(bm::runtime().scriptState, shot.state);
        const std::int32_t shotStart = bm::runtime().stateTimer.start;
        const sim::Camera* cam = sim::renderedCamera();
        ASSERT_NE(cam, nullptr) << shot.state;
        EXPECT_EQ(cam->name, "DEFAULT_SPLINE_CAMERA");
        ASSERT_EQ(cam->nodes.size(), 2u);
        EXPECT_FLOAT_EQ(cam->nodes[0].position.x, shot.nodeAx);
        EXPECT_EQ(cam->nodes[0].durationMs, 0);
        EXPECT_FLOAT_EQ(cam->nodes[1].position.x, shot.nodeBx);
        EXPECT_FLOAT_EQ(cam->nodes[1].rotation.z, shot.nodeByaw);
        EXPECT_EQ(cam->nodes[1].durationMs, 5000);
        EXPECT_EQ(cam->nodes[1].smoothing, 3);
        EXPECT_EQ(cam->nodes[1].rotationOrder, 2);
        EXPECT_FLOAT_EQ(cam->fov, 65.0f);
        EXPECT_FLOAT_EQ(cam->splinePhase, 0.0f);

        // The shot holds until 5001 ms have passed on the state timer, showing its help.
        session.runUntil([&] { return session.time() - shotStart >= 5000; }, 400);
        EXPECT_EQ(bm::runtime().scriptState, shot.state);
        EXPECT_EQ(helpLabels(), (std::vector<std::uint32_t>{shot.help}));
        EXPECT_FALSE(sim::world().playerState.hudShown);
        EXPECT_TRUE(session.lastScreen().sprites.empty()) << "no meters during the tour";
        ASSERT_TRUE(runUntilState(shot.next, 5));
        EXPECT_GE(session.time() - shotStart, 5001);
    }

    // The tour's end lasts one frame: player shown, cameras gone, HUD back, control back.
    ASSERT_TRUE(runUntilState(bm::state::kInside, 2));
    EXPECT_TRUE(sim::entityVisible(sim::world().playerPed));
    EXPECT_TRUE(sim::cameraState().cameras.empty());
    EXPECT_FALSE(sim::cameraState().rendering);
    EXPECT_TRUE(sim::world().playerState.hudShown);
    EXPECT_TRUE(sim::world().playerState.radarShown);
    EXPECT_TRUE(sim::world().playerState.control);
    EXPECT_EQ(sim::cameraState().created, 4);
}

}  // namespace
