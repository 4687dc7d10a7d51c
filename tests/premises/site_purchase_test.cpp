// The sites for sale: blips, markers, price prompts and the purchase.
#include "premises/site_purchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>

#include "premises/premises_fixture.h"
#include "scenarios/scenario.h"
#include "world/cameras.h"
#include "world/faults.h"
#include "world/frontend.h"

namespace n = bm::native;

namespace {

// Walks a player up to the doors of sites for sale and checks what the script draws, charges,
// saves and calls. Tests set cash and position, run frames, press control 51, then read the
// simulated world, the save file and the recorded native calls. A purchase spans several frames
// because the script waits for the game's autosave, so tests must run that wait out before they
// look at the result. Cash and save file are set up per test, since they decide whether a prompt,
// a purchase or nothing follows.
class SitePurchaseTest : public PremisesTest {};

TEST_F(SitePurchaseTest, NothingOwnedPutsABlipOnEverySiteAndOwnedPutsNone) {
    session.start();
    session.runFrames(2);
    // Positions are collected in the order the blip table is walked, and the checks below compare
    // them by index, so that order has to be the order of the sites.
    std::vector<sim::Vec3> at;
    for (const auto& [handle, blip] : sim::world().blips) {
        EXPECT_EQ(blip.sprite, 497);
        EXPECT_EQ(blip.colour, 5);
        at.push_back(blip.position);
    }
    // Stops the test on a wrong count, since the next lines index four elements.
    ASSERT_EQ(at.size(), 4u);
    EXPECT_FLOAT_EQ(at[0].x, 51.55811f);
    EXPECT_FLOAT_EQ(at[1].x, -1462.9211f);
    EXPECT_FLOAT_EQ(at[2].x, 387.557f);
    EXPECT_FLOAT_EQ(at[3].x, -252.82486f);
    // A red marker at every door, every frame, lowered by half a metre.
    const auto markers = session.calls().find(n::DRAW_MARKER);
    // Argument 3 of the marker call is its z and argument 13 its red channel. Site 0's door lies
    // at z 31.428875, so its marker is expected at 30.928875.
    ASSERT_GE(markers.size(), 4u);
    EXPECT_FLOAT_EQ(markers[0].f(3), 31.428875f - 0.5f);
    EXPECT_EQ(markers[0].i(13), 214);
}

// A site's blip the game would not make (its pools full) is left out, its door marker still shows
// the site, and buying another removes the three there are, asking nothing of handle 0.
TEST_F(SitePurchaseTest, ASaleBlipTheGameWouldNotMakeIsLeftOut) {
    session.start();
    sim::refuseCreations(n::ADD_BLIP_FOR_COORD, 1);
    session.runFrames(2);
    EXPECT_EQ(sim::pendingRefusals(), 0);
    EXPECT_EQ(sim::world().blips.size(), 3u);
    EXPECT_EQ(bm::sitePurchase().saleBlips.size(), 3u);
    setCash(2000000);
    standAt(bmtest::kSite0Door, bmtest::kSite0DoorHeading);
    session.runFrames(2);
    press(51);
    session.runFrames(sim::frontendState().autosaveFrames + 1);
    EXPECT_TRUE(bm::business().valid);
    EXPECT_TRUE(bm::sitePurchase().saleBlips.empty());
}

TEST_F(SitePurchaseTest, OwnedAtStartUpMakesNoSaleBlips) {
    ownSite(2);
    session.start();
    session.runFrames(2);
    // Colour 5 and red 214 tell the sale blips and markers from others, so this test still passes
    // if an owned site has a blip or marker of its own.
    for (const auto& [handle, blip] : sim::world().blips) EXPECT_NE(blip.colour, 5);
    for (const auto& marker : session.calls().find(n::DRAW_MARKER)) EXPECT_NE(marker.i(13), 214);
}

// Adding 0.5 to the door's x is exact in float here, so the first case sits right on the limit and
// must show nothing. The two cash cases at the door differ by one dollar around the price of
// 1305000: an equal amount is enough, 1304999 is not.
TEST_F(SitePurchaseTest, ThePricePromptShowsOnlyStrictlyInsideHalfAMetre) {
    session.start();
    const struct {
        float dx;
        int cash;
        const char* help;  // null: no prompt
    } cases[] = {
        {0.5f, 2000000, nullptr},
        {0.49f, 2000000, "~INPUT_CONTEXT~ Buy the warehouse ($1, 305, 000)"},
        {0.0f, 1305000, "~INPUT_CONTEXT~ Buy the warehouse ($1, 305, 000)"},
        {0.0f, 1304999, "You cannot afford this warehouse ($1,305,000)."},
    };
    // One session serves all the cases. Cash and position are set before a single frame, so each
    // frame has to work out its prompt afresh.
    for (const auto& c : cases) {
        setCash(c.cash);
        standAt(sim::Vec3{bmtest::kSite0Door.x + c.dx, bmtest::kSite0Door.y, bmtest::kSite0Door.z});
        session.runFrames(1);
        const auto& help = session.lastScreen().helpTexts;
        if (!c.help) {
            EXPECT_TRUE(help.empty()) << c.dx;
        } else {
            ASSERT_EQ(help.size(), 1u) << c.dx;
            EXPECT_EQ(help[0].text, c.help);
        }
    }
}

TEST_F(SitePurchaseTest, PressingWithoutEnoughCashBuysNothing) {
    session.start();
    setCash(1000);
    standAt(bmtest::kSite0Door);
    session.runFrames(2);
    press(51);
    // The extra frames give a purchase started by mistake time to show up in the state, the
    // business or the cash.
    session.runFrames(5);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kOutside);
    EXPECT_FALSE(bm::business().valid);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(session.calls().count(n::DO_AUTO_SAVE), 0u);
}

TEST_F(SitePurchaseTest, BuyingOwnsAndSavesAFreshBusinessOverAnOlderFileAndShowsTheSite) {
    // An older file from an earlier business that was never owned, with stray counters.
    session.writeFile("Brindlemoor.ini",
                      "[Factory]\r\nValid=0\r\nID=3\r\nSupply=70\r\nTotalEarnings=999\r\nTotalSellsLosSantos=4\r\n"
                      "ProductVL=12\r\nProducing=1\r\n");
    session.start();
    setCash(3000000);
    const sim::Vec3 door{-1462.9211f, -381.63074f, 38.85472f};  // site 1
    standAt(door);
    session.runFrames(2);
    const std::size_t from = session.calls().size();
    press(51);
    session.runFrames(sim::frontendState().autosaveFrames + 1);

    EXPECT_EQ(bm::runtime().scriptState, bm::state::kPurchaseView);
    EXPECT_EQ(cash(), 3000000 - 2140000);
    auto file = session.readFile("Brindlemoor.ini");
    ASSERT_TRUE(file);
    // Keys the old file had keep their spelling; the ones it lacked are added in lower case.
    for (char& c : *file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* line : {"valid=1", "id=1", "firsttime=1", "supply=0", "totalearnings=0", "totalsellslossantos=0",
                             "totalresupplysuccess=0", "productvl=0", "producing=0"}) {
        EXPECT_NE(std::string("\n").append(*file).append("\r").find(std::string("\n").append(line).append("\r")),
                  std::string::npos)
            << line << " in\n"
            << *file;
    }
    EXPECT_TRUE(sim::world().blips.empty()) << "the sale blips are removed";

    // The steps in their order: map data, autosave (waited for), cash, blips, camera, control,
    // sound.
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::ON_ENTER_MP, n::DO_AUTO_SAVE, n::IS_AUTO_SAVE_IN_PROGRESS, n::IS_AUTO_SAVE_IN_PROGRESS, n::STAT_SET_INT,
         n::SET_BLIP_DISPLAY, n::SET_BLIP_ROUTE, n::REMOVE_BLIP, n::CREATE_CAM, n::SET_CAM_COORD, n::SET_CAM_ROT,
         n::SET_CAM_ACTIVE, n::RENDER_SCRIPT_CAMS, n::SET_PLAYER_CONTROL, n::PLAY_SOUND_FRONTEND},
        from));
    EXPECT_EQ(session.calls().count(n::REMOVE_BLIP), 4u);
    const sim::Camera* cam = sim::renderedCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name, "DEFAULT_SCRIPTED_CAMERA");
    EXPECT_FLOAT_EQ(cam->position.x, -1453.2284f);
    EXPECT_FLOAT_EQ(cam->rotation.z, 92.144455f);
    EXPECT_EQ(cam->rotationOrder, 2);
    EXPECT_FALSE(sim::world().playerState.control);
    ASSERT_EQ(sim::frontendState().sounds.size(), 1u);
    // A one-shot: sound id -1, none of the game's sound ids taken.
    EXPECT_EQ(sim::frontendState().sounds[0].soundId, -1);
    EXPECT_EQ(session.calls().count(n::GET_SOUND_ID), 0u);
    EXPECT_EQ(session.calls().last(n::PLAY_SOUND_FRONTEND)->i(3), 1);
    EXPECT_EQ(sim::frontendState().sounds[0].name, "LOCAL_PLYR_CASH_COUNTER_COMPLETE");
    EXPECT_EQ(sim::frontendState().sounds[0].set, "DLC_HEISTS_GENERAL_FRONTEND_SOUNDS");
}

// The price comes off the cash read again after the autosave wait. Cash that changed meanwhile
// to near the bottom of the 32-bit range is held there instead of wrapping to about two billion.
TEST(SitePurchaseCash, ThePriceComesOffTheCashReadAfterTheAutosaveHeldAtTheBottomOfTheRange) {
    const struct {
        std::int32_t cashDuringAutosave;
        std::int32_t after;
    } cases[] = {
        {5000000, 5000000 - 1305000},
        {std::numeric_limits<std::int32_t>::min() + 5, std::numeric_limits<std::int32_t>::min()},
        {-1000000, -1000000 - 1305000},
    };
    // Each case needs its own session, because a site bought in one would no longer be for sale in
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cashDuringAutosave);
        sim::Session session;
        session.start();
        // Held as a reference so that the test can change the stored cash between frames and read
        // the result from the same place.
        int& cash = sim::world().playerState.stats[sim::kCashStatMichael];
        cash = 2000000;
        sim::player().position = bmtest::kSite0Door;
        session.runFrames(2);
        sim::pressControl(0, 51);
        session.runFrames(1);
        // With 2000000 the player could afford the site, and one autosave call shows that the
        // purchase is under way before the cash is swapped.
        ASSERT_EQ(session.calls().count(bm::native::DO_AUTO_SAVE), 1u);
        cash = c.cashDuringAutosave;  // while the game's autosave runs
        session.runFrames(sim::frontendState().autosaveFrames + 1);
        EXPECT_EQ(bm::runtime().scriptState, bm::state::kPurchaseView);
        EXPECT_EQ(cash, c.after);
        // Checks the value the script itself passed to the game, besides the one that ended up
        // stored.
        EXPECT_EQ(session.calls().last(bm::native::STAT_SET_INT)->i(1), c.after);
        session.end();
    }
}

// A cash the game does not answer for buys no site: at the door the prompt says it cannot be
// afforded and the control does nothing; unanswered after the autosave wait, the purchase is
// dropped with the cash, the business and the save file as they were.
TEST(SitePurchaseCash, ACashThatCannotBeReadBuysNothing) {
    for (const bool duringAutosave : {false, true}) {
        SCOPED_TRACE(duringAutosave ? "unreadable after the autosave" : "unreadable at the door");
        sim::Session session;
        session.start();
        sim::world().labels[0x55A06334u] = "Buy the warehouse";
        sim::world().labels[0x032A6404u] = "You cannot afford this warehouse";
        sim::PlayerState& player = sim::world().playerState;
        player.stats[sim::kCashStatMichael] = 2000000;
        player.statReadsFail = !duringAutosave;
        sim::player().position = bmtest::kSite0Door;
        session.runFrames(2);
        const auto& help = session.lastScreen().helpTexts;
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, duringAutosave ? "~INPUT_CONTEXT~ Buy the warehouse ($1, 305, 000)"
                                               : "You cannot afford this warehouse ($1,305,000).");
        sim::pressControl(0, 51);
        session.runFrames(1);
        EXPECT_EQ(session.calls().count(bm::native::DO_AUTO_SAVE), duringAutosave ? 1u : 0u);
        player.statReadsFail = true;
        session.runFrames(sim::frontendState().autosaveFrames + 2);
        EXPECT_EQ(bm::runtime().scriptState, bm::state::kOutside);
        EXPECT_FALSE(bm::business().valid);
        EXPECT_EQ(player.stats[sim::kCashStatMichael], 2000000);
        EXPECT_EQ(session.calls().count(bm::native::STAT_SET_INT), 0u);
        EXPECT_FALSE(session.readFile("Brindlemoor.ini"));
        EXPECT_TRUE(sim::world().playerState.control);
        EXPECT_EQ(sim::world().blips.size(), 4u) << "the sale blips stay";
        const std::vector<std::string> log = bmtest::logMessages(session);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Site 0 not bought: the player's cash could not be read"),
                  duringAutosave ? 1 : 0);
        session.end();
    }
}

}  // namespace

namespace {

// "DisableMusic" set by hand before anything is owned: kept by the saves while nothing is owned,
// carried into the bought business, and the set-up mission then starts without its score.
TEST_F(SitePurchaseTest, TheMusicSettingOutlivesThePurchase) {
    session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=0\r\nDisableMusic=1\r\n");
    session.start();
    std::ostringstream out, err;
    // File and field are checked separately, because a setting kept in memory could still be lost
    // by a save. The first wait leaves time for saves while nothing is owned. If a step fails, the
    // scenario's error text becomes the test's message.
    ASSERT_TRUE(sim::runScenarioText(session,
                                     "wait 2000 ms\n"
                                     "expect file Valid 0\n"
                                     "expect file DisableMusic 1\n"
                                     "expect field disableMusic 1\n"
                                     "cash 2000000\n"
                                     "move 51.55811 6485.7476 31.428875\n"
                                     "wait 2 frames\n"
                                     "press 0 51\n"
                                     "wait until state 1 within 30 frames\n"
                                     "expect file Valid 1\n"
                                     "expect file FirstTime 1\n"
                                     "expect file DisableMusic 1\n"
                                     "expect field disableMusic 1\n"
                                     "wait until state 7 within 2000 frames\n"
                                     "wait 2000 ms\n"
                                     "expect file DisableMusic 1\n",
                                     "music.scenario", out, err))
        << err.str();
}

}  // namespace
