// Entering and leaving owned premises through the door: blips, prompts, the sequences with their
// fades and waits, the player's situation on either side, the chair, the computer blip, and the
// exit held back while a delivery is being booked.
#include <gtest/gtest.h>

#include "premises/guards.h"
#include "premises/interior.h"
#include "premises/premises_entry.h"
#include "premises/premises_fixture.h"
#include "premises/workers.h"
#include "ui/widget_rows.h"
#include "world/faults.h"
#include "world/interiors.h"
#include "world/ped_state.h"

namespace n = bm::native;

namespace {

// Walks the player through the door of an owned site and back out in a simulated session. A test
// sets up the owned site, starts the session, places the player with standAt, runs a frame so that
// the prompt can appear, and then presses control 51. From there the entry or exit sequence runs
// over many frames, and the tests wait for the script state or the player's control to change. The
// results are read from the recorded native calls, the simulated world and the plug-in's state.
class EntryTest : public PremisesTest {};

TEST_F(EntryTest, TheEntranceBlipAndPromptAtTheOwnedDoor) {
    ownSite(0);
    session.start();
    session.runFrames(2);
    // Stops the test when there is no blip, since the next line takes the first one without
    // looking.
    ASSERT_EQ(sim::world().blips.size(), 1u);
    const sim::Blip& blip = sim::world().blips.begin()->second;
    EXPECT_EQ(blip.sprite, 497);
    EXPECT_EQ(blip.colour, 4);
    EXPECT_EQ(blip.nameLabel, "BIKER_WH_3B");
    EXPECT_FLOAT_EQ(blip.position.y, 6485.7476f);

    // The prompt's range is strictly less than 0.5 m: at 0.5 nothing is shown, at 0.49 the prompt
    // is. The offset is applied along y.
    for (const float dx : {0.5f, 0.49f}) {
        standAt(sim::Vec3{bmtest::kSite0Door.x, bmtest::kSite0Door.y + dx, bmtest::kSite0Door.z});
        session.runFrames(1);
        EXPECT_EQ(helpLabels(), dx < 0.5f ? std::vector<std::uint32_t>{0x6D96BA1Fu} : std::vector<std::uint32_t>{})
            << dx;
    }
}

// Blips the game would not make (its pools full): the entrance and the computer blip are asked for
// again the next frame, nothing is asked of handle 0, and the way in and out is as always.
TEST_F(EntryTest, RefusedEntranceAndComputerBlipsAreMadeTheFrameAfter) {
    ownSite(0);
    session.start();
    // Two refusals cover two frames with one attempt each, so the map is still empty after them
    // and the third frame's attempt succeeds. A script that gave up after the first failure would
    // leave the door without a blip.
    sim::refuseCreations(n::ADD_BLIP_FOR_COORD, 2);
    session.runFrames(2);
    EXPECT_TRUE(sim::world().blips.empty());
    session.runFrames(1);
    ASSERT_EQ(sim::world().blips.size(), 1u);
    EXPECT_EQ(sim::world().blips.begin()->second.nameLabel, "BIKER_WH_3B");

    standAt(bmtest::kSite0Door, bmtest::kSite0DoorHeading);
    session.runFrames(2);
    sim::refuseCreations(n::ADD_BLIP_FOR_COORD, 1);  // the computer's, as the entry ends
    press(51);
    // Being inside and having control back are two separate moments, because the state changes
    // while the screen is still dark. The refused blip belongs to the end of the entry, so both
    // have to pass before it is checked.
    ASSERT_TRUE(runUntilState(bm::state::kInside, 400));
    ASSERT_TRUE(session.runUntil([] { return sim::world().playerState.control; }, 400));
    session.runFrames(2);
    EXPECT_NE(bm::premises().computerBlip, 0);
    // No refusal is left over, so the creations were really asked for and turned down; otherwise
    // the test would pass without having tried the failure.
    EXPECT_EQ(sim::pendingRefusals(), 0);
}

TEST_F(EntryTest, EnteringThenLeavingMovesThePlayerWithFadesAndSetsTheSituationOnEachSide) {
    ownSite(0);
    session.start();
    // The player starts with a pistol in hand so that the unarmed check after the entry proves a
    // change.
    sim::pedState().weaponInHand[sim::world().playerPed] = sim::kWeaponPistol;
    standAt(bmtest::kSite0Door, bmtest::kSite0DoorHeading);
    session.runFrames(2);
    // Marks the place in the call log before the key press, so that calls made while starting up
    // or showing the prompt cannot count as part of the entry sequence.
    const std::size_t from = session.calls().size();
    const std::int32_t pressedAt = session.time();
    press(51);
    // Control is already gone when press returns, so the player cannot walk away from the door
    // during the fade.
    EXPECT_FALSE(sim::world().playerState.control);
    ASSERT_TRUE(runUntilState(bm::state::kInside, 400));
    EXPECT_TRUE(sim::world().blips.empty()) << "the entrance blip goes as the player arrives";
    EXPECT_TRUE(sim::screenFadedOut()) << "state 7 is set while the screen is still dark";
    ASSERT_TRUE(session.runUntil([] { return sim::world().playerState.control; }, 400));
    EXPECT_NE(bm::premises().computerBlip, 0) << "the inside handler runs in the frame the entry ends";
    // The sequence: fade out 1500 ms, the interior, the meters, the entity sets, the arrival,
    // the chair, the walk in, the workers, the wanted level, weapons, fade in 1500 ms.
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_PLAYER_CONTROL,
                                                n::ON_ENTER_MP,
                                                n::DO_SCREEN_FADE_OUT,
                                                n::SET_INSTANCE_PRIORITY_MODE,
                                                n::ON_ENTER_MP,
                                                n::REQUEST_IPL,
                                                n::GET_INTERIOR_AT_COORDS,
                                                n::DISABLE_INTERIOR,
                                                n::PIN_INTERIOR_IN_MEMORY,
                                                n::DISABLE_INTERIOR,
                                                n::SET_INSTANCE_PRIORITY_MODE,
                                                n::DEACTIVATE_INTERIOR_ENTITY_SET,
                                                n::REFRESH_INTERIOR,
                                                n::SET_ENTITY_COORDS,
                                                n::SET_ENTITY_ROTATION,
                                                n::CREATE_OBJECT,
                                                n::FREEZE_ENTITY_POSITION,
                                                n::FORCE_PED_MOTION_STATE,
                                                n::SIMULATE_PLAYER_INPUT_GAIT,
                                                n::SET_PLAYER_WANTED_LEVEL,
                                                n::SET_PLAYER_WANTED_LEVEL_NOW,
                                                n::SET_MAX_WANTED_LEVEL,
                                                n::SET_CURRENT_PED_WEAPON,
                                                n::SET_CAN_PED_SELECT_ALL_WEAPONS,
                                                n::DO_SCREEN_FADE_IN,
                                                n::SET_PLAYER_CONTROL},
                                               from));
    EXPECT_EQ(session.calls().first(n::DO_SCREEN_FADE_OUT)->i(0), 1500);
    EXPECT_EQ(session.calls().last(n::DO_SCREEN_FADE_IN)->i(0), 1500);
    EXPECT_EQ(session.calls().first(n::REQUEST_IPL)->text(0),
              "bkr_biker_interior_placement_interior_4_biker_dlc_int_ware03_milo_");
    EXPECT_EQ(bm::premises().premisesInterior, sim::kWarehouseInterior);
    EXPECT_TRUE(sim::warehouseInterior().pinned);
    EXPECT_FALSE(sim::warehouseInterior().disabled);
    // About 3.2 s of game time pass before the player stands inside with control again.
    EXPECT_GE(session.time() - pressedAt, 1500 + 200 + 1500);
    // The fades and the wait between them add up to 1500 + 200 + 1500 = 3200 ms at the least. The
    // upper limit leaves less than 200 ms for the frames in between, so an added wait of that
    // length would fail here.
    EXPECT_LT(session.time() - pressedAt, 3400);
    EXPECT_TRUE(sim::world().playerState.control);
    // The limits that hold indoors: no wanted level, empty hands and no weapon switching. The way
    // out has to undo them, which is checked further down.
    EXPECT_EQ(sim::pedState().maxWantedLevel, 0);
    EXPECT_EQ(sim::weaponInHand(sim::world().playerPed), sim::kWeaponUnarmed);
    EXPECT_FALSE(sim::canSwitchWeapons(sim::world().playerPed));
    EXPECT_EQ(chairsInWorld(), 1);
    // Looking the chair up with at() makes the test fail by exception if the stored handle does
    // not belong to an entity in the world.
    const sim::Entity& chair = sim::world().entities.at(bm::premises().deskChair);
    EXPECT_FLOAT_EQ(chair.position.x, 1087.5968f);
    EXPECT_FLOAT_EQ(chair.rotation.z, -133.9995f);
    EXPECT_TRUE(chair.frozen);
    // The player arrived at the arrival point facing into the room and walks a step in.
    const auto arrival = session.calls().first(n::SET_ENTITY_COORDS);
    EXPECT_FLOAT_EQ(arrival->f(1), bmtest::kArrival.x);
    EXPECT_FLOAT_EQ(arrival->f(3), bmtest::kArrival.z);
    EXPECT_EQ(session.calls().first(n::SIMULATE_PLAYER_INPUT_GAIT)->i(2), 1000);
    // The player has moved more than a metre towards lower y since arriving, so the simulated walk
    // had an effect and was not just requested.
    EXPECT_LT(sim::player().position.y, bmtest::kArrival.y - 1.0f);

    // The computer carries a blip while the player is inside.
    session.runFrames(1);
    // A single blip is expected: the entrance's has gone, and the computer's was made once
    // although the inside handler has run for more than one frame.
    ASSERT_EQ(sim::world().blips.size(), 1u);
    EXPECT_EQ(sim::world().blips.begin()->second.sprite, 606);
    EXPECT_EQ(sim::world().blips.begin()->second.nameLabel, "MP_CLUB_HUB_PC");
    EXPECT_NEAR(sim::world().blips.begin()->second.position.x, 1086.4f, 1e-3);

    // Out through the exit.
    standAt(bmtest::kExit, 0.0f);
    // One frame at the exit lets the inside handler notice the new position and show the prompt
    // before the key is pressed.
    session.runFrames(1);
    EXPECT_EQ(helpLabels(), (std::vector<std::uint32_t>{0x2EBBB244u}));
    // The log already holds the entry's fades and moves, so the exit sequence is searched from
    // here on.
    const std::size_t leaveFrom = session.calls().size();
    const std::int32_t leftAt = session.time();
    press(51);
    ASSERT_TRUE(runUntilState(bm::state::kOutside, 400));
    // The session's frame number has already moved past the frame that ran last, hence the minus
    // one. Unlike the entry, which sets its state in the dark, the exit sets it in the same frame
    // that gives control back.
    EXPECT_EQ(session.calls().last(n::SET_PLAYER_CONTROL)->frame(), session.frame() - 1)
        << "state 0 is set in the frame the exit sequence ends";
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::SET_PLAYER_CONTROL, n::DO_SCREEN_FADE_OUT, n::SET_BLIP_DISPLAY, n::CLEAR_PED_TASKS_IMMEDIATELY,
         n::DELETE_ENTITY, n::SET_MAX_WANTED_LEVEL, n::SET_CAN_PED_SELECT_ALL_WEAPONS, n::SET_ENTITY_COORDS,
         n::SET_ENTITY_ROTATION, n::FORCE_PED_MOTION_STATE, n::SIMULATE_PLAYER_INPUT_GAIT, n::DO_SCREEN_FADE_IN,
         n::CLEAR_PED_TASKS, n::SET_PLAYER_CONTROL},
        leaveFrom));
    EXPECT_GE(session.time() - leftAt, 1000 + 100 + 1000);
    // The exit has shorter fades: 1000 + 100 + 1000 = 2100 ms at the least, with less than 200 ms
    // allowed for the frames around them.
    EXPECT_LT(session.time() - leftAt, 2300);
    // The outside limits are back: a wanted level of up to 5, and weapon switching allowed.
    EXPECT_EQ(sim::pedState().maxWantedLevel, 5);
    EXPECT_TRUE(sim::canSwitchWeapons(sim::world().playerPed));
    EXPECT_EQ(chairsInWorld(), 0);
    EXPECT_TRUE(bm::workers().workerPeds.empty());
    // Entering moved the player too, so the last move in the log is the one that put them back at
    // the door.
    const auto out = session.calls().last(n::SET_ENTITY_COORDS);
    EXPECT_FLOAT_EQ(out->f(1), bmtest::kSite0Door.x);
    EXPECT_FLOAT_EQ(session.calls().last(n::SET_ENTITY_ROTATION)->f(3), bmtest::kSite0DoorHeading);
    // Back outside: the computer blip goes, the entrance blip comes back, no prompt where the
    // player walked to.
    session.runFrames(1);
    ASSERT_EQ(sim::world().blips.size(), 1u);
    // Colour 4 tells the entrance blip from the computer's, as there is again just one blip to
    // look at.
    EXPECT_EQ(sim::world().blips.begin()->second.colour, 4);
    EXPECT_TRUE(helpLabels().empty());

    // In again: the chair is made afresh, never twice.
    standAt(bmtest::kSite0Door, bmtest::kSite0DoorHeading);
    session.runFrames(1);
    press(51);
    ASSERT_TRUE(runUntilState(bm::state::kInside, 400));
    ASSERT_TRUE(session.runUntil([] { return sim::world().playerState.control; }, 400));
    // One chair after the second entry: the first was deleted on the way out, and this one was
    // made in its place.
    EXPECT_EQ(chairsInWorld(), 1);
}

TEST_F(EntryTest, NoExitWhileADeliveryIsBeingBooked) {
    enterOwnedSite();
    // Set once the player is inside, so the entry has ended before the exit is held back.
    bm::business().pendingDelivery = 1.0f;
    standAt(bmtest::kExit);
    session.runFrames(1);
    EXPECT_TRUE(helpLabels().empty());
    press(51);
    session.runFrames(3);
    // The key press at the exit point had no effect, so the hold covers the action as well as the
    // prompt.
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInside);
    for (const auto& marker : session.calls().find(n::DRAW_MARKER)) {
        // The log also holds markers from before the delivery was set, so the ones drawn in the
        // last three frames are picked out. With the frame number at 100, that means frames 97 to
        // 99.
        if (marker.frame() >= session.frame() - 3) {
            EXPECT_NE(marker.f(1), bmtest::kExit.x);
        }
    }
}

// Follows a delivery from the door to the stock. Arriving turns pendingDelivery into a
// pendingSupplies figure and resets the former to -1; the figure is applied some frames later and
// then goes back to -1 itself.
TEST_F(EntryTest, ArrivingWithADeliveryBooksItAndTheExitReturnsOnceItIsApplied) {
    ownSite(0, false, "Supply=90\r\n");
    session.start();
    session.runFrames(1);
    bm::business().pendingDelivery = 1.0f;
    standAt(bmtest::kSite0Door);
    session.runFrames(1);
    press(51);
    ASSERT_TRUE(runUntilState(bm::state::kInside, 400));
    ASSERT_TRUE(session.runUntil([] { return sim::world().playerState.control; }, 400));
    EXPECT_EQ(bm::business().pendingSupplies, 100);  // 90 + 25, capped
    EXPECT_EQ(bm::business().pendingDelivery, -1.0f);
    standAt(bmtest::kExit);
    session.runFrames(1);
    // pendingDelivery is already -1 here, so it is the figure still waiting in pendingSupplies
    // that keeps the exit closed.
    EXPECT_TRUE(helpLabels().empty());
    session.runUntil([] { return bm::business().pendingSupplies == -1; }, 200);
    EXPECT_EQ(bm::business().supplies, 100);
    // The prompt is given one more frame, as the figures may have been applied after the exit was
    // looked at in the frame before.
    session.runFrames(1);
    EXPECT_EQ(helpLabels(), (std::vector<std::uint32_t>{0x2EBBB244u}));
}

// Death ends no entry or exit sequence, so the clean-up has to come from the death itself. One
// frame is allowed for it, and the state stays inside until the player is alive again.
TEST_F(EntryTest, DyingInsideTearsThePresentationDownInThatFrame) {
    enterOwnedSite(false, "Producing=1\r\nSupply=50\r\n");
    session.runFrames(1);
    ASSERT_EQ(bm::workers().workerPeds.size(), 3u);
    ASSERT_NE(bm::premises().computerBlip, 0);
    // The handle is kept from before the death, so the blip can be looked up without relying on
    // what the plug-in still stores.
    const int computerBlip = bm::premises().computerBlip;
    sim::player().health = 0;
    session.runFrames(1);
    EXPECT_TRUE(bm::timerBarRows().rows.empty());
    EXPECT_TRUE(bm::workers().workerPeds.empty());
    // The blip is hidden, not removed: it is still found by its handle, with its display set to 0.
    EXPECT_EQ(sim::world().blips.at(computerBlip).display, 0);
    EXPECT_EQ(chairsInWorld(), 0);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInside);
    EXPECT_TRUE(helpLabels().empty());

    // Brought back to life (the game's respawn), the premises are behind the player: the state
    // returns to the door with the outside limits.
    sim::player().health = 200;
    standAt(sim::Vec3{300.0f, -580.0f, 43.0f});
    session.runFrames(2);
    // No exit was used, so the state and the limits have to be put right from the player being
    // alive and far from the premises.
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kOutside);
    EXPECT_EQ(sim::pedState().maxWantedLevel, 5);
    EXPECT_TRUE(sim::canSwitchWeapons(sim::world().playerPed));
}

}  // namespace

namespace {

// Begins each test with the player already inside, so that the prompts and the refresh are tested
// without the door.
class InsidePromptsTest : public PremisesTest {};

// Both ranges leave out their edge: 0.5 m for the exit, 1 m for the computer. Each is tried at the
// edge and 1 cm inside it.
TEST_F(InsidePromptsTest, TheExitPromptIsStrictlyInsideHalfAMetreAndTheComputerStrictlyInsideOne) {
    enterOwnedSite();
    const struct {
        sim::Vec3 at;
        std::uint32_t help;  // 0: no prompt
    } cases[] = {
        {{bmtest::kExit.x + 0.5f, bmtest::kExit.y, bmtest::kExit.z}, 0},
        {{bmtest::kExit.x + 0.49f, bmtest::kExit.y, bmtest::kExit.z}, 0x2EBBB244u},
        {{bmtest::kComputerPrompt.x + 1.0f, bmtest::kComputerPrompt.y, bmtest::kComputerPrompt.z}, 0},
        {{bmtest::kComputerPrompt.x + 0.99f, bmtest::kComputerPrompt.y, bmtest::kComputerPrompt.z}, 0xA6C330A5u},
    };
    // The cases run in one session, so the third also shows that the exit prompt from the second
    // goes away once the player has moved.
    for (const auto& c : cases) {
        standAt(c.at);
        session.runFrames(1);
        EXPECT_EQ(helpLabels(), c.help ? std::vector<std::uint32_t>{c.help} : std::vector<std::uint32_t>{})
            << c.at.x << ", " << c.at.y;
    }
}

// The upgrades are written straight into the business, and the refresh has to bring the room and
// its staff into line with them. refreshInterior returns after the whole sequence has played, so
// the session's clock moves during the call.
TEST_F(InsidePromptsTest, RefreshingTheInteriorFadesRedressesAndRestaffs) {
    enterOwnedSite(false, "Producing=1\r\nSupply=60\r\n");
    ASSERT_EQ(bm::workers().workerPeds.size(), 3u);
    bm::business().equipmentUpgrade = true;
    bm::business().securityUpgrade = true;
    const std::size_t from = session.calls().size();
    const std::int32_t start = session.time();
    bm::refreshInterior(bm::premises().premisesInterior);
    EXPECT_GE(session.time() - start, 1000);
    // Two fades of 500 ms make up the 1000 ms; less than 100 ms is left for the work between them.
    EXPECT_LT(session.time() - start, 1100);
    EXPECT_TRUE(
        session.calls().hasSubsequence({n::DO_SCREEN_FADE_OUT, n::DEACTIVATE_INTERIOR_ENTITY_SET, n::REFRESH_INTERIOR,
                                        n::DELETE_PED, n::CREATE_PED, n::DO_SCREEN_FADE_IN},
                                       from));
    // The entry's longer fades are in the log as well, so the last ones are read.
    EXPECT_EQ(session.calls().last(n::DO_SCREEN_FADE_OUT)->i(0), 500);
    EXPECT_EQ(session.calls().last(n::DO_SCREEN_FADE_IN)->i(0), 500);
    EXPECT_EQ(bm::workers().workerPeds.size(), 4u);  // W1 to W4
    EXPECT_NE(bm::premisesGuard().ped, 0);
    EXPECT_TRUE(sim::warehouseInterior().shownSets.count("security_high"));
    // This set needs the equipment upgrade, running production and supplies of at least 50; the
    // saved 60 meets the last.
    EXPECT_TRUE(sim::warehouseInterior().shownSets.count("coke_cut_05"));
}

}  // namespace
