// The drops of the sale, variant by variant: how many vehicles the product fills, the chain and
// its take-back, the door points, wrecks, the flares and the dropped packages, the booking at the
// top of the 32-bit range, and the countdown that never ends the sale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "computer/business_app_fixture.h"
#include "computer/mission_selection.h"
#include "host/natives.h"
#include "host/timer.h"
#include "missions/sell_mission.h"
#include "phone/conversation_catalogue.h"
#include "sell_fixture.h"
#include "ui/on_screen_text.h"
#include "ui/title_card.h"
#include "world/movies.h"
#include "world/phone_world.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
using bm::sell::dropOffPoints;

// The coordinate blip (not a radius or entity blip) standing at the point, or nullptr.
const sim::Blip* pointBlip(const bm::Vector3& p) {
    for (const auto& [handle, blip] : sim::world().blips) {
        if (blip.entity == 0 && blip.radius == 0.0f && blip.position.x == p.x && blip.position.y == p.y) return &blip;
    }
    return nullptr;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The script's vehicles of the model (released ones are the game's again).
int vehiclesOfModel(std::uint32_t model) {
    int count = 0;
    for (const auto& [handle, e] : sim::world().entities) {
        count += e.kind == sim::EntityKind::Vehicle && e.model == model && e.missionEntity;
    }
    return count;
}

TEST_F(SellTest, VehicleCountFollowsTheProduct) {
    const struct {
        int product, variant, vehicles;
    } cases[] = {{100, 0, 3}, {100, 5, 3}, {100, 6, 4}, {100, 4, 1}, {60, 3, 1}, {27, 1, 1}, {94, 6, 3}, {0, 3, 1}};
    startWith(selltest::saveFile(100));
    for (const auto& c : cases) {
        bm::business().product = c.product;
        ASSERT_TRUE(run(selltest::reachDrive(c.variant, 1))) << c.product << "/" << c.variant << err.str();
        const int total = c.vehicles * selltest::pointsPerVehicle(c.variant);
        EXPECT_EQ(vehiclesOfModel(bm::sell::variantTraits(c.variant).vehicleModel), c.vehicles)
            << c.product << "/" << c.variant;
        EXPECT_TRUE(run("expect row contains 0/" + std::to_string(total) + "\nexpect drops left " +
                        std::to_string(total) + "\n"))
            << c.product << "/" << c.variant << err.str();
        ASSERT_TRUE(run(selltest::wreckTheRest(c.variant, c.vehicles, 0) + selltest::kToTheEnd)) << err.str();
        EXPECT_EQ(leftovers(), "") << c.product << "/" << c.variant;
    }
}

TEST_F(SellTest, ChainTakesPointsInOrderPaysItsBonusAndIsTakenBackOnLeaving) {
    startWith(selltest::saveFile(30));  // 0.9 of a vehicle: one
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kChain, 1) + "sale enter 1\nwait 1 frames\n")) << err.str();
    const std::vector<bm::Vector3> points = dropOffPoints(bm::sell::kChain, 1);
    const std::int32_t saleValue = bm::business().saleValue(1);
    // Point 1 leads, the second is small, the rest are hidden until the chain comes near them.
    ASSERT_TRUE(pointBlip(points[0]) && pointBlip(points[1]) && pointBlip(points[2]));
    EXPECT_EQ(pointBlip(points[0])->scale, 1.0f);
    EXPECT_EQ(pointBlip(points[1])->scale, 0.5f);
    EXPECT_EQ(pointBlip(points[1])->display, 2);
    EXPECT_EQ(pointBlip(points[2])->display, 0);
    ASSERT_TRUE(
        run("sale drive 2\nwait 1 frames\nexpect drops left 5\n"  // out of order: nothing
            "sale drive 1\nwait 1 frames\nexpect drops left 4\n"
            "wait 1 frames\nexpect rows 4\nexpect row contains $6,000\nexpect row contains 1/5\n"
            "sale drive 3\nwait 1 frames\nexpect drops left 4\n"  // skipping point 2: nothing
            "sale drive 2\nwait 1 frames\nexpect drops left 3\n"))
        << err.str();
    EXPECT_EQ(pointBlip(points[0]), nullptr);
    EXPECT_EQ(pointBlip(points[2])->scale, 1.0f);
    EXPECT_EQ(pointBlip(points[3])->display, 2);
    // Out of the vehicle in the middle of the chain: its two drops are taken back.
    ASSERT_TRUE(
        run("leave vehicle\nwait 2 frames\nexpect drops left 5\nexpect rows 2\nexpect row contains 0/5\n"
            "sale enter 1\nwait 1 frames\n"))
        << err.str();
    for (const bm::Vector3& p : points) EXPECT_NE(pointBlip(p), nullptr);
    ASSERT_TRUE(run(selltest::makeDrops(bm::sell::kChain, 5) + selltest::kToTheEnd)) << err.str();
    EXPECT_EQ(bm::business().totalEarnings, saleValue + 6000);
    EXPECT_EQ(leftovers(), "");
}

TEST_F(SellTest, CompletedChainKeepsItsDropsWhenTheNextVehicleIsTaken) {
    startWith(selltest::saveFile(67));  // two vehicles
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kChain, 0) + selltest::makeDrops(bm::sell::kChain, 5) +
                    "wait 1 frames\nexpect drops left 5\nexpect row contains 5/10\nexpect rows 2\n"
                    "sale enter 2\nwait 2 frames\nexpect row contains 5/10\n" +
                    selltest::wreckTheRest(bm::sell::kChain, 2, 5) + selltest::kToTheEnd))
        << err.str();
    EXPECT_EQ(bm::business().totalSellsBlaineCountry, 1);
}

TEST_F(SellTest, DoorPointIsWalkedToAndHandedOverHoldingTheControl) {
    startWith(selltest::saveFile(30));
    const std::vector<bm::Vector3> points = dropOffPoints(bm::sell::kDoorToDoor, 1);
    ASSERT_TRUE(run(std::string(selltest::kSaleLabels) + selltest::reachDrive(bm::sell::kDoorToDoor, 1) +
                    "sale enter 1\nwait 1 frames\nexpect subtitle text Deliver the goods\n"))
        << err.str();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(pointBlip(points[k])->display, k < 5 ? 2 : 0) << k;
    // At the street point only its door stays on the map; the control does nothing here.
    ASSERT_TRUE(
        run("sale drive 1\nwait 1 frames\npress 0 190\nexpect subtitle label 0x6ECAB387\n"
            "expect drops left 5\n"))
        << err.str();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(pointBlip(points[k])->display, k == 5 ? 2 : 0) << k;
    // On foot at the door: the help, and the hand-over once the control is held.
    ASSERT_TRUE(
        run("sale door 1\nwait 1 frames\nexpect help text Hold to hand over the goods\n"
            "expect drops left 5\npress 0 190\nexpect drops left 4\n"))
        << err.str();
    EXPECT_EQ(pointBlip(points[0]), nullptr);
    EXPECT_EQ(pointBlip(points[5]), nullptr);
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(pointBlip(points[k])->display, 2) << k;
    // Back in the vehicle, the served street point stays off the map.
    ASSERT_TRUE(run("wait 1 frames\nsale enter 1\nwait 1 frames\n")) << err.str();
    EXPECT_EQ(pointBlip(points[0]), nullptr);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(pointBlip(points[k])->display, 2) << k;
}

// The vehicle is wrecked while the player walks to its last door: it is handed back, and the
// door goes with it. Holding the control there hands nothing over, counts no drop, and leaves no
// call on the vehicle the game already has back (no leaving task, no door locks, no release).
TEST_F(SellTest, AVehicleWreckedWhileThePlayerIsAtItsDoorTakesTheDoorWithIt) {
    startWith(selltest::saveFile(67));  // two vehicles
    std::string fourDoors;
    for (int p = 1; p <= 4; ++p) fourDoors += selltest::dropAt(bm::sell::kDoorToDoor, 1, p);
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kDoorToDoor, 1) + fourDoors)) << err.str();
    const int first = selltest::saleVehicle(1);
    ASSERT_TRUE(
        run("sale enter 1\nwait 1 frames\nsale drive 5\nwait 1 frames\nsale door 5\nwait 1 frames\n"
            "expect drops left 6\nsale wreck 1\nwait 1 frames\npress 0 190\nwait 70 frames\n"
            "expect drops left 5\nexpect state 58\n"))
        << err.str();
    EXPECT_EQ(bm::sellMission().dropsMade, 4);
    EXPECT_EQ(selltest::saleVehicle(1), 0);
    EXPECT_FALSE(sim::findEntity(first)->missionEntity);
    // The other vehicle's five doors still sell: 9 of 10 drops.
    std::string drops;
    for (int p = 1; p <= 5; ++p) drops += selltest::dropAt(bm::sell::kDoorToDoor, 2, p);
    ASSERT_TRUE(run(drops + selltest::kToTheEnd)) << err.str();
    EXPECT_EQ(bm::business().totalSellsLosSantos, 1);
    EXPECT_EQ(leftovers(), "");
}

TEST_F(SellTest, WreckedVehicleLosesItsDropsAndTheSaleGoesOn) {
    startWith(selltest::saveFile(67));  // two vehicles
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kRearDoor, 1))) << err.str();
    const std::int32_t saleValue = bm::business().saleValue(1);
    const int second = selltest::saleVehicle(2);
    ASSERT_TRUE(run(selltest::dropAt(bm::sell::kRearDoor, 2, 1) + "wait 70 frames\n" +
                    selltest::dropAt(bm::sell::kRearDoor, 2, 2) +
                    "leave vehicle\nwait 2 frames\nsale wreck 2\nwait 2 frames\n"
                    "expect drops left 5\nexpect row contains 2/10\nexpect state 58\n"))
        << err.str();
    // The wreck is handed back to the game, and its blip goes.
    EXPECT_FALSE(sim::findEntity(second)->missionEntity);
    int vehicleBlips = 0;
    for (const auto& [handle, blip] : sim::world().blips) vehicleBlips += blip.entity != 0;
    EXPECT_EQ(vehicleBlips, 1);
    ASSERT_TRUE(run(selltest::makeDrops(bm::sell::kRearDoor, 5) + selltest::kToTheEnd)) << err.str();
    EXPECT_EQ(bm::business().totalEarnings, static_cast<std::int32_t>(std::trunc(saleValue * 7.0 / 10.0)));
    EXPECT_EQ(bm::business().totalSellsLosSantos, 1);
    EXPECT_EQ(leftovers(), "");
    // The log's end line says where the three drops went: the cargo lost with the wreck.
    const std::string end = bmtest::logMessages(session).back();
    EXPECT_EQ(end.rfind("Mission ended: sell, partly sold: 7 of 10 drops, $", 0), 0u) << end;
    EXPECT_NE(end.find(" earned; cargo lost: 1 sale vehicle wrecked"), std::string::npos) << end;
}

TEST_F(SellTest, RearDoorOpensAtTheDropAndShutsASecondLater) {
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kRearDoor, 0) + selltest::dropAt(bm::sell::kRearDoor, 1, 1)))
        << err.str();
    const sim::Entity& vehicle = *sim::findEntity(selltest::saleVehicle(1));
    EXPECT_EQ(vehicle.openDoors.count(5), 1u);
    ASSERT_TRUE(run("wait 70 frames\n")) << err.str();
    EXPECT_EQ(vehicle.openDoors.count(5), 0u);
    const auto shut = session.calls().last(n::SET_VEHICLE_DOOR_SHUT);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->i(1), 5);
    EXPECT_EQ(shut->i(2), 0);
}

// The contact calls at a drop-off point and the player declines; the phone is put away over the
// frames after, and a drop pressed in the very next frame is made. Every frame meanwhile runs the
// sale's step: its rows are on screen, and up to the drop the drop control is read.
TEST_F(SellTest, ADropPressedWhileThePhoneIsPutAwayIsMade) {
    startWith(selltest::saveFile(60));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kRearDoor, 1) +
                    "sale enter 1\nwait 1 frames\nsale drive 1\nwait 1 frames\nphone ring 9\nwait 5 frames\n"
                    "phone decline\n"))
        << err.str();
    const int declined = session.frame() - 1;
    ASSERT_TRUE(run("press 0 190\nwait 1 frames\nexpect row contains 1/5\n")) << err.str();
    const int pressed = declined + 1;
    ASSERT_TRUE(run("phone wait within 200 frames\n")) << err.str();
    const int putAway = session.frame() - 1;
    ASSERT_GT(putAway - declined, 10) << "the phone is put away over many frames";

    bool readInThePressFrame = false;
    for (const sim::Call& c : session.calls().inFrame(pressed)) {
        if (c.hash() == n::IS_CONTROL_PRESSED && c.i(1) == 190 && c.resultInt() == 1) readInThePressFrame = true;
    }
    EXPECT_TRUE(readInThePressFrame);
    for (const sim::ScreenFrame& screen : session.screens()) {
        if (screen.frame < declined || screen.frame > putAway) continue;
        int rows = 0;
        for (const sim::Sprite& sprite : screen.sprites) rows += sprite.dictionary == "timerbars";
        EXPECT_GT(rows, 0) << "frame " << screen.frame;
        if (screen.frame > pressed) continue;  // the point is served: the control is read no more
        bool asked = false;
        for (const sim::Call& c : session.calls().inFrame(screen.frame))
            asked = asked || (c.hash() == n::IS_CONTROL_PRESSED && c.i(1) == 190);
        EXPECT_TRUE(asked) << "frame " << screen.frame;
    }
    EXPECT_EQ(sim::gameScript("cellphone_controller").threads, 1);
}

// The nearest-point route of the rear-door and door-to-door runs shows from the first frame in the
// vehicle, and again after getting back in, also when the nearest point is the first of the list.
class SellRouteTest : public SellTest, public ::testing::WithParamInterface<int> {};

TEST_P(SellRouteTest, NearestPointRouteShowsOnGettingInAndAgainOnGettingBackIn) {
    startWith(selltest::saveFile(100));
    ASSERT_TRUE(run(selltest::reachDrive(GetParam(), 1) +
                    "sale enter 1\nwait 3 frames\nexpect mission blips 1 route on\n"
                    "leave vehicle\nwait 3 frames\nsale enter 1\nwait 3 frames\nexpect mission blips 1 route on\n"))
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(NearestPoint, SellRouteTest, ::testing::Values(bm::sell::kRearDoor, bm::sell::kDoorToDoor));

// A flare asset the game no longer has holds the sale up once, for the bounded wait, and the sale
// goes on without its flares.
TEST_F(SellTest, AMissingFlareAssetIsLoggedAndTheSaleGoesOnWithoutFlares) {
    startWith(selltest::saveFile(30));
    std::string lines = "missing ptfx core\n" + selltest::reachDrive(bm::sell::kFlareDrop, 1);
    // The first flare waits out the bound (about 660 frames); the others give up at once.
    lines.replace(lines.find("wait until state 58 within 60 frames"), 36, "wait until state 58 within 1000 frames");
    ASSERT_TRUE(run(lines + "expect flares 0\nexpect drops left 5\n")) << err.str();
    EXPECT_EQ(session.calls().count(n::START_PARTICLE_FX_LOOPED_AT_COORD), 0u);
    const std::vector<std::string> logged = bmtest::logMessages(session);
    EXPECT_EQ(
        std::count(logged.begin(), logged.end(), "Particle asset core did not load within 10 s: going on without it"),
        1);
}

// A sale whose title text the game no longer has opens with the card's "Mission Failed"; the log
// names the text that was missing, once.
TEST_F(SellTest, AMissingSaleTitleIsNamedInTheLog) {
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kFlareDrop, 1))) << err.str();
    const std::vector<std::string> logged = bmtest::logMessages(session);
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "Sale title card: game text SB_SELL_BM_01 not found, so the card reads Mission Failed"),
              1);
    EXPECT_EQ(bm::titleCard().title, "~r~Mission Failed");
}

TEST_F(SellTest, FlaresBurnAtTheDropOffPointsAndPackagesAreSetDown) {
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kFlareDrop, 1))) << err.str();
    const std::vector<bm::Vector3> points = dropOffPoints(bm::sell::kFlareDrop, 1);
    const std::int32_t saleValue = bm::business().saleValue(1);
    const auto starts = session.calls().find(n::START_PARTICLE_FX_LOOPED_AT_COORD);
    ASSERT_EQ(starts.size(), 5u);
    std::vector<int> handles;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const sim::Call& s = starts[k];
        EXPECT_EQ(s.text(0), "exp_grd_flare");
        EXPECT_EQ(s.f(1), points[k].x);
        EXPECT_EQ(s.f(2), points[k].y);
        EXPECT_EQ(s.f(3), points[k].z);
        EXPECT_EQ(s.f(6), -0.2f);
        EXPECT_EQ(s.f(7), 5.0f);
        EXPECT_EQ(s.slot(8) + s.slot(9) + s.slot(10), 0u);
        EXPECT_EQ(s.slot(11), 1u);
        handles.push_back(s.resultInt());
    }
    EXPECT_EQ(sim::world().particleEffects.looped.size(), 5u);
    EXPECT_EQ(sim::world().particleEffects.looped.begin()->second.colour[1], 0.18f);
    // The crate rides on the vehicle.
    const auto attach = session.calls().last(n::ATTACH_ENTITY_TO_ENTITY);
    ASSERT_TRUE(attach);
    EXPECT_EQ(attach->i(1), selltest::saleVehicle(1));
    EXPECT_EQ(attach->f(5), 0.34f);
    EXPECT_EQ(attach->i(14), 2);

    const std::size_t before = session.calls().size();
    ASSERT_TRUE(
        run("sale enter 1\nwait 1 frames\nsale drive 1\nwait 1 frames\nexpect drops left 5\n"
            "press 0 190\nwait 3 frames\nexpect drops left 4\n"))
        << err.str();
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::CREATE_PORTABLE_PICKUP, n::SET_MODEL_AS_NO_LONGER_NEEDED, n::SET_ENTITY_INVINCIBLE,
         n::SET_OBJECT_FORCE_VEHICLES_TO_AVOID, n::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN,
         n::ACTIVATE_PHYSICS, n::SET_ENTITY_VELOCITY, n::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, n::SET_ENTITY_LOD_DIST,
         n::SET_PORTABLE_PICKUP_PERSIST, n::PLAY_SOUND_FRONTEND},
        before));
    const auto pickup = session.calls().last(n::CREATE_PORTABLE_PICKUP);
    EXPECT_EQ(pickup->i(0), static_cast<std::int32_t>(0x4B5259BEu));
    EXPECT_FLOAT_EQ(pickup->f(3), points[0].z - 1.2f);
    EXPECT_EQ(pickup->i(5), static_cast<std::int32_t>(0x79BE1729u));
    EXPECT_EQ(session.calls().last(n::SET_ENTITY_LOD_DIST)->i(1), 1200);
    // The creation hands back the package's object: every setting goes to it, it is kept with the
    // mission's objects, and nothing asks a pickup for "its object".
    const int package = pickup->resultInt();
    EXPECT_EQ(sim::kindOfHandle(package), sim::HandleKind::Object);
    for (const std::uint64_t setting :
         {n::SET_ENTITY_INVINCIBLE, n::SET_OBJECT_FORCE_VEHICLES_TO_AVOID,
          n::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN, n::ACTIVATE_PHYSICS, n::SET_ENTITY_VELOCITY,
          n::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, n::SET_ENTITY_LOD_DIST, n::SET_PORTABLE_PICKUP_PERSIST}) {
        EXPECT_EQ(session.calls().last(setting)->i(0), package) << setting;
    }
    EXPECT_EQ(session.calls().find(n::GET_PICKUP_OBJECT).size(), 0u);
    EXPECT_EQ(bm::mission().missionObjects.back(), package);
    EXPECT_TRUE(sim::findEntity(package)->collectionPrevented);

    std::string rest;
    for (int p = 2; p <= 5; ++p) rest += selltest::dropAt(bm::sell::kFlareDrop, 1, p);
    ASSERT_TRUE(run(rest + selltest::kToTheEnd)) << err.str();
    EXPECT_EQ(bm::business().totalEarnings, saleValue);
    std::vector<int> stopped;
    for (const sim::Call& s : session.calls().find(n::STOP_PARTICLE_FX_LOOPED)) stopped.push_back(s.i(0));
    EXPECT_EQ(stopped, handles);
    EXPECT_EQ(leftovers(), "");
    // The clean-up deleted the five packages the game would otherwise keep in the world.
    std::vector<int> packages;
    for (const sim::Call& c : session.calls().find(n::CREATE_PORTABLE_PICKUP)) packages.push_back(c.resultInt());
    ASSERT_EQ(packages.size(), 5u);
    for (const int p : packages) EXPECT_EQ(sim::findEntity(p), nullptr) << p;
}

// Variant 4: attackers come after the single vehicle, two at a time, while the player drives it;
// the vehicle drawn decides whether it carries a crate and what the player is told on foot.
TEST_F(SellTest, SingleRunSendsAttackersWhileThePlayerDrives) {
    const struct {
        int modelDraw;
        std::uint32_t model, objectiveOnFoot;
        int crates;
    } cases[] = {{1, 0xDCE1D9F7u, 0xF0789D8Eu, 1}, {0, 0x6290F15Bu, 0x865D3663u, 0}};
    startWith(selltest::saveFile(100));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelDraw);
        bm::business().product = 100;
        ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kSingleRun, 1, c.modelDraw) +
                        "wait 1 frames\n"
                        "expect subtitle label " +
                        hex(c.objectiveOnFoot) + "\n"))
            << err.str();
        EXPECT_EQ(vehiclesOfModel(c.model), 1);
        EXPECT_EQ(static_cast<int>(bm::mission().missionObjects.size()), c.crates);
        // On foot nobody comes; in the vehicle, after six seconds, two vehicles with two each.
        ASSERT_TRUE(run("wait 6100 ms\n")) << err.str();
        EXPECT_EQ(vehiclesOfModel(0x17420102u), 0);
        // They set off from the road beside the premises.
        ASSERT_TRUE(run("road 40 6440 31 135\nsale enter 1\nwait 10 frames\n")) << err.str();
        EXPECT_EQ(vehiclesOfModel(0x17420102u), 2);
        const bm::MissionEntityManager& entities = bm::mission().entities;
        ASSERT_EQ(entities.attackerVehicles.size(), 2u);
        for (const bm::AttackerVehicle& group : entities.attackerVehicles) {
            const bm::ManagedPed& driver = entities.peds[static_cast<std::size_t>(group.driver)];
            EXPECT_EQ(driver.cleanupRange, 300.0f);
            EXPECT_EQ(driver.blip.visibleRange, 300.0f);
            ASSERT_EQ(group.passengers.size(), 1u);
            EXPECT_EQ(entities.peds[static_cast<std::size_t>(group.passengers[0])].cleanupRange, 300.0f);
        }
        for (const bm::ManagedPed& ped : entities.peds) EXPECT_EQ(ped.cleanupRange, 300.0f);
        // While they are about, no more come.
        ASSERT_TRUE(run("wait 7000 ms\n")) << err.str();
        EXPECT_EQ(bm::mission().entities.attackerVehicles.size(), 2u);
        ASSERT_TRUE(run(selltest::makeDrops(bm::sell::kSingleRun, 1) + selltest::kToTheEnd)) << err.str();
        EXPECT_EQ(vehiclesOfModel(0x17420102u), 0);
        EXPECT_EQ(leftovers(), "");
    }
}

// The booking at the edges: the earnings and the cash held at the largest 32-bit value, and a sale
// of nothing that still counts as a sale.
TEST_F(SellTest, BookingSaturatesAtTheTopAndCountsASaleOfNoProduct) {
    constexpr int kTop = std::numeric_limits<std::int32_t>::max();
    const struct {
        int product, earnings, cash, wantEarnings, wantCash;
    } cases[] = {{100, 2147483000, 2147480000, kTop, kTop}, {0, 500, 1000, 500, 1000}};
    startWith(selltest::saveFile(100));
    for (const auto& c : cases) {
        bm::business().product = c.product;
        bm::business().totalEarnings = c.earnings;
        // The sale counter stays at the top like every other counter.
        bm::business().totalSellsLosSantos = kTop;
        session.world().playerState.stats[sim::kCashStatMichael] = c.cash;
        ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kSingleRun, 1) + selltest::makeDrops(bm::sell::kSingleRun, 1) +
                        selltest::kToTheEnd))
            << err.str();
        EXPECT_EQ(bm::business().totalEarnings, c.wantEarnings);
        EXPECT_EQ(cash(), c.wantCash);
        EXPECT_EQ(bm::business().totalSellsLosSantos, kTop);
        EXPECT_TRUE(run("expect file TotalEarnings " + std::to_string(c.wantEarnings) + "\n")) << err.str();
    }
}

// The sale's vehicle model is not in the game: no vehicle to drive, so the sale ends as a fault
// ends it, with nothing booked, the product kept, nothing left in the world and one log line.
TEST_F(SellTest, ASaleWhoseVehiclesCannotBeCreatedBooksNothingAndKeepsTheProduct) {
    startWith(selltest::saveFile(100));
    session.world().playerState.stats[sim::kCashStatMichael] = 1000000;
    ASSERT_TRUE(
        run("missing model 0xDCE1D9F7\nrandom 4 1\nsale start 1\n"
            "wait until state 54 within 200 frames\nwait 10 frames\nphone decline\n"
            "wait until state 56 within 900 frames\nsale meeting\n"
            "wait until state 0 within 60 frames\nwait 2 frames\n"
            "expect field product 100\nexpect file ProductVL 100\n"))
        << err.str();
    const bm::BusinessState& b = bm::business();
    EXPECT_EQ(b.totalFailsLosSantos + b.totalSellsLosSantos + b.totalFailsBlaineCountry + b.totalSellsBlaineCountry, 0);
    EXPECT_EQ(b.totalEarnings, 0);
    EXPECT_EQ(cash(), 1000000);
    EXPECT_EQ(leftovers(), "");
    int ends = 0;
    for (const std::string& m : bmtest::logMessages(session)) {
        if (m.find("Mission ended") == std::string::npos) continue;
        ++ends;
        EXPECT_NE(m.find("a sale vehicle could not be created"), std::string::npos) << m;
    }
    EXPECT_EQ(ends, 1);
}

// A fault after the booking, while the closing card still loads or shows: the state leaves the
// card, and its movie is let go in the clean-up that follows, not held to the end of the session.
TEST_F(SellTest, AFaultWhileTheClosingCardRunsReleasesItsMovie) {
    const struct {
        const char* name;
        int framesIn;
        int phase;  // the card's, as the fault comes
    } cases[] = {{"loading", 0, 1}, {"showing", 30, 2}};
    startWith(selltest::saveFile(100));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bm::business().product = 100;
        ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kSingleRun, 1) + selltest::makeDrops(bm::sell::kSingleRun, 1) +
                        "wait until state 60 within 900 frames\nwait " + std::to_string(c.framesIn + 1) + " frames\n"))
            << err.str();
        ASSERT_EQ(bm::titleCard().phase, c.phase);
        const int card = sim::movieNamed("MIDSIZED_MESSAGE");
        ASSERT_NE(card, 0);
        ASSERT_TRUE(run("fault GET_ENTITY_COORDS\nwait until state 0 within 3 frames\nwait 2 frames\n")) << err.str();
        EXPECT_TRUE(sim::findMovie(card)->released);
        EXPECT_EQ(bm::titleCard().phase, -1);
        EXPECT_EQ(leftovers(), "");
    }
}

// The sale runs past its 30-minute countdown: the clock is only shown.
class SellClockTest : public SellTest {
protected:
    SellClockTest() : SellTest(sim::SessionOptions{250}) {}
};

TEST_F(SellClockTest, CountdownNeverEndsTheSale) {
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run(selltest::reachDrive(bm::sell::kParkedSwap, 1) + "expect row contains 29:5\n"
                                                                     "wait 1700000 ms\nexpect row contains 01:"))
        << err.str();
    ASSERT_TRUE(
        run("wait 200000 ms\nexpect state 58\n" + selltest::makeDrops(bm::sell::kParkedSwap, 1) + selltest::kToTheEnd))
        << err.str();
    EXPECT_EQ(bm::business().totalSellsLosSantos, 1);
}

// Both buyers of the business app start the sale in their own area.
class SellFromTheApp : public BusinessAppTest, public testing::WithParamInterface<int> {};

TEST_P(SellFromTheApp, BuyerSellsInItsArea) {
    const int button = GetParam();
    const int area = button == 3011 ? 1 : 0;
    startWith(selltest::saveFile(30));
    openAppAtDesk();
    std::ostringstream out, err;
    ASSERT_TRUE(sim::runScenarioText(session, "random 6\n", "app.scenario", out, err));
    ASSERT_EQ(click(button), sim::ClickResult::Read);
    ASSERT_EQ(click(101), sim::ClickResult::Read);
    ASSERT_EQ(click(101), sim::ClickResult::Read);
    EXPECT_EQ(bm::missionSelection().sellAreaFlag, area);
    const std::string rest =
        "wait until state 54 within 200 frames\nwait 10 frames\nphone decline\n"
        "wait until state 56 within 900 frames\nsale meeting\nwait until state 58 within 60 frames\n" +
        selltest::makeDrops(bm::sell::kParkedSwap, 1) + selltest::kToTheEnd;
    ASSERT_TRUE(sim::runScenarioText(session, rest, "app.scenario", out, err)) << err.str() << out.str();
    EXPECT_EQ(bm::business().totalSellsLosSantos, area == 1 ? 1 : 0);
    EXPECT_EQ(bm::business().totalSellsBlaineCountry, area == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothBuyers, SellFromTheApp, testing::Values(3011, 3012));

// The contact's call, once answered, plays the conversation of the drawn variant: 9 + variant.
class SellCallTest : public SellTest, public testing::WithParamInterface<int> {};

TEST_P(SellCallTest, AnsweredCallPlaysTheVariantsConversation) {
    const int variant = GetParam();
    startWith(selltest::saveFile(30));
    ASSERT_TRUE(run("random " + std::to_string(variant) +
                    "\nsale start 1\nwait until state 54 within 200 frames\n"
                    "wait 10 frames\nphone answer\nwait 2 frames\nexpect conversation playing\n"))
        << err.str();
    const std::string root = bm::buildConversation(9 + variant).root;
    ASSERT_FALSE(session.world().phone.conversation.lines.empty());
    EXPECT_EQ(session.world().phone.conversation.lines.at(0).audio.rfind(root, 0), 0u) << root;
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, SellCallTest, testing::Range(0, bm::sell::kVariantCount));

}  // namespace

namespace {

// The rows' value texts of a frame's screen, lowest row first (values are drawn at the value
// scale; the titles at a smaller one).
std::vector<std::string> rowValues(const sim::ScreenFrame& screen) {
    std::vector<std::string> values;
    for (const sim::PlacedText& t : screen.texts) {
        if (std::fabs(t.style.scale - 0.494f) < 1e-4f) values.push_back(t.text.text);
    }
    return values;
}

// The rows' texts are written only when their numbers change, yet every frame shows what they
// stand for at that frame: the two clocks counted down from their timers to the second, the
// chain's bonus and the drops, over frames that cross several seconds and a drop.
TEST_F(SellTest, EveryFrameTheRowsShowTheirNumbersOfThatFrame) {
    startWith(selltest::saveFile(100));
    ASSERT_TRUE(run(std::string(selltest::kSaleLabels) + selltest::reachDrive(bm::sell::kChain, 1) +
                    "sale enter 1\nwait 1 frames\n"))
        << err.str();
    const auto clockLeft = [](std::int32_t total, const bm::Timer& timer) {
        return bm::formatClock(total - ((sim::gameTime() - sim::frameMs()) - timer.start));
    };
    for (int frame = 0; frame < 260; ++frame) {
        if (frame == 100) {
            ASSERT_TRUE(run("sale drive 1\n")) << err.str();  // the chain's first drop
        }
        session.runFrames(1);
        const bm::Timer sale = bm::namedTimer(bm::kSaleTimerId);
        std::vector<std::string> expected{clockLeft(1800000, sale), "0/15"};
        if (frame == 100) {
            // The rows are written before the drive's step: in the drop's own frame the chain's
            // rows appear with the value every row starts with, the count as it was.
            expected = std::vector<std::string>{clockLeft(1800000, sale), "A", "A", "0/15"};
        } else if (frame > 100) {
            expected = std::vector<std::string>{clockLeft(1800000, sale), "$6,000",
                                                clockLeft(60000, bm::runtime().stateTimer), "1/15"};
        }
        ASSERT_EQ(rowValues(session.lastScreen()), expected) << "frame " << frame;
    }
}

}  // namespace
