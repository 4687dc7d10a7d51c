// What every mission shares: the clean-up that hands the world back, objective lines, the cargo
// notification and the booking of a result.
#include "missions/mission_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "business/business_save.h"
#include "business/business_state.h"
#include "host/entity_creation.h"
#include "host/script_state.h"
#include "missions/courier_hunt_mission.h"
#include "missions/mission_record.h"
#include "missions/wanted_zone_mission.h"
#include "sim_fixture.h"
#include "world/frontend.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Tests built on this fixture call startOwned before anything else that needs the running session.
// They then fill the mission record and business state by hand, call one mission function
// directly, and check both the resulting state and the calls recorded in session.calls().
class MissionFlow : public SimTest {
protected:
    // The extra text is pasted between ID and FirstTime, so it has to consist of complete lines,
    // each with its own \r\n; otherwise it would run into the FirstTime key.
    void startOwned(const std::string& extra = "") {
        // Every key the save writes, so the saved values can be read back line by line.
        session.writeFile("Brindlemoor.ini",
                          "[Factory]\r\nValid=1\r\nID=0\r\n" + extra +
                              "FirstTime=0\r\nSupply=0\r\nProducing=0\r\nTotalResupplySuccess=0\r\n");
        // The save has to be on disk before this call, so that the session starts with an owned
        // business rather than an empty one.
        session.start();
        session.runFrames(2);
    }
    // The entity is made straight in the simulation, so its creation is no script call of the
    // mission's. The missionEntity flag is set by hand to give a later clean-up something to let
    // go.
    static int heldEntity(sim::EntityKind kind) {
        const int handle = sim::createEntity(kind, 0x1234u, sim::Vec3{1, 2, 3});
        sim::findEntity(handle)->missionEntity = true;
        return handle;
    }
    static int blipAt(float x) { return bm::invoke<int>(n::ADD_BLIP_FOR_COORD, x, 0.0f, 0.0f); }
    // Stays at 0 until a test stores real handles here.
    int blips[3] = {};
    // The calls from `from` on that belong to the clean-up's hand-back, in order.
    std::vector<std::uint64_t> handBack(std::size_t from) const {
        // The three pickup queries are listed although the clean-up test expects none of them: a
        // clean-up that began to ask them would then show up in the compared list and fail the
        // test.
        const std::vector<std::uint64_t> kinds = {n::SET_RANDOM_TRAINS,
                                                  n::SET_MAX_WANTED_LEVEL,
                                                  n::REMOVE_BLIP,
                                                  n::SET_VEHICLE_AS_NO_LONGER_NEEDED,
                                                  n::SET_PED_AS_NO_LONGER_NEEDED,
                                                  n::SET_OBJECT_AS_NO_LONGER_NEEDED,
                                                  n::GET_PICKUP_OBJECT,
                                                  n::DOES_PICKUP_OBJECT_EXIST,
                                                  n::HAS_PICKUP_BEEN_COLLECTED,
                                                  n::REMOVE_PICKUP,
                                                  n::DELETE_OBJECT};
        std::vector<std::uint64_t> out;
        // Order and repeats are kept, so two released vehicles give two entries. Starting at
        // `from` leaves out the calls made while a test was setting up.
        for (std::uint64_t h : session.calls().hashes(from)) {
            if (std::find(kinds.begin(), kinds.end(), h) != kinds.end()) out.push_back(h);
        }
        return out;
    }
};

TEST_F(MissionFlow, CleanupHandsEveryObjectBackInOrderAndEmptiesTheRecord) {
    startOwned();
    bm::MissionRecord& m = bm::mission();
    // The pointer difference is the element's index, so the three blips are made at x = 0, 1 and
    // 2.
    for (int& blip : blips) blip = blipAt(static_cast<float>(&blip - blips));
    // The blips are split over two lists on purpose: the three REMOVE_BLIP calls expected below
    // are only reached if both lists are walked.
    m.missionBlips = {blips[0], blips[1]};
    m.dropBlips = {blips[2]};
    const int cargo = heldEntity(sim::EntityKind::Vehicle);
    const int sale = heldEntity(sim::EntityKind::Vehicle);
    const int courier = heldEntity(sim::EntityKind::Ped);
    const int crate = heldEntity(sim::EntityKind::Object);
    m.missionVehicles = {cargo};
    m.sellVehicles = {sale};
    m.missionPeds = {courier, 0};  // 0: a ped let go before; the game is asked nothing for it
    // The sale's package is a portable pickup: an object the game keeps, so it is deleted.
    const int salePackage = sim::createEntity(sim::EntityKind::Object, 0x79BE1729u, sim::Vec3{4, 4, 4});
    sim::findEntity(salePackage)->portablePickup = true;
    sim::findEntity(salePackage)->scriptHostEntity = true;
    // The sale's package stands both here and in droppedPackages, yet a single DELETE_OBJECT is
    // expected for it and no release. The crate, an ordinary object, is released instead.
    m.missionObjects = {crate, salePackage};
    m.droppedPackages = {salePackage};
    const int package = bm::createPackagePickup(bm::Vector3(5, 5, 5));
    ASSERT_NE(sim::findEntity(package), nullptr);
    m.missionPickups = {package, 0};  // 0: a package collected, nothing left of it
    // These lists hold plain values and no handles, so the clean-up owes the game no call for
    // them; they only have to end up empty.
    m.missionValues = {1, 2, 3};
    m.missionPoints = {bm::Vector3(1, 1, 1)};
    m.missionPlacements = {bm::Transform(1, 1, 1, 0, 0, 90)};
    m.missionHeadings = {90.0f};
    m.dropPointLists = {{bm::Vector3(2, 2, 2)}};
    // The door locks and the cargo flag live outside the mission record, in the runtime and the
    // business state, so emptying the record alone would not pass this test.
    bm::runtime().doorLocks.push_back(bm::DoorLock{0x3B31D040u, bm::Vector3(1, 1, 1), 0, 0.0f});
    bm::business().cargoCollected = true;

    // Taken after the set-up, so the calls that made the blips and the package are not counted as
    // hand-back.
    const std::size_t from = session.calls().size();
    bm::cleanupMission();

    using V = std::vector<std::uint64_t>;
    // The comparison is exact: three blips, two vehicles, one ped, one object, one deletion and
    // one pickup. A call made for either 0 handle would add an entry and fail.
    EXPECT_EQ(handBack(from),
              (V{n::SET_RANDOM_TRAINS, n::SET_MAX_WANTED_LEVEL, n::REMOVE_BLIP, n::REMOVE_BLIP, n::REMOVE_BLIP,
                 n::SET_VEHICLE_AS_NO_LONGER_NEEDED, n::SET_VEHICLE_AS_NO_LONGER_NEEDED, n::SET_PED_AS_NO_LONGER_NEEDED,
                 n::SET_OBJECT_AS_NO_LONGER_NEEDED, n::DELETE_OBJECT, n::REMOVE_PICKUP}));
    // The last call must switch the trains back on (1) and put the wanted limit at 5, whatever a
    // mission had set.
    EXPECT_EQ(session.calls().find(n::SET_RANDOM_TRAINS).back().slot(0), 1u);
    EXPECT_EQ(session.calls().find(n::SET_MAX_WANTED_LEVEL).back().slot(0), 5u);
    // The package is removed as a pickup, though it has made no object yet.
    EXPECT_EQ(session.calls().find(n::REMOVE_PICKUP).back().i(0), package);
    // Each release is handed the list element itself.
    EXPECT_NE(session.calls().find(n::SET_PED_AS_NO_LONGER_NEEDED).back().slot(0), 0u);

    // The game has every object back: the blips are gone, the entities let go, the packages gone.
    for (const int blip : blips) EXPECT_EQ(session.world().blips.count(blip), 0u) << blip;
    // Released entities must still exist, only no longer held by the script. The two packages
    // checked after them must be gone altogether.
    for (const int handle : {cargo, sale, courier, crate}) {
        ASSERT_NE(sim::findEntity(handle), nullptr);
        EXPECT_FALSE(sim::heldByScript(*sim::findEntity(handle))) << handle;
    }
    EXPECT_EQ(sim::findEntity(package), nullptr);
    EXPECT_EQ(sim::findEntity(salePackage), nullptr);
    EXPECT_TRUE(session.world().randomTrains);

    EXPECT_TRUE(m.missionBlips.empty() && m.dropBlips.empty() && m.missionVehicles.empty() && m.sellVehicles.empty());
    EXPECT_TRUE(m.missionPeds.empty() && m.missionObjects.empty() && m.missionPickups.empty() &&
                m.droppedPackages.empty() && m.missionEffects.empty());
    EXPECT_TRUE(m.missionValues.empty() && m.missionPoints.empty() && m.missionPlacements.empty() &&
                m.missionHeadings.empty() && m.dropPointLists.empty());
    EXPECT_TRUE(bm::runtime().doorLocks.empty());
    EXPECT_FALSE(bm::business().cargoCollected);

    // After the clean-up a slot is written by adding it, the list padded up to it.
    constexpr bm::ValueSlot kSecond{1};
    // The list is empty here, so writing slot 1 first adds a 0 for slot 0 and then stores 7, which
    // gives {0, 7}.
    kSecond.ensuredIn(m) = 7;
    EXPECT_EQ(m.missionValues, (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(kSecond.orEmptyIn(m), 7);
    constexpr bm::ValueSlot kThird{2};
    // Slot 2 lies past the end of the two-element list; reading it gives 0 instead of failing, so
    // a reader need not know whether the slot was ever written.
    EXPECT_EQ(kThird.orEmptyIn(m), 0);
}

TEST_F(MissionFlow, ObjectiveLinesPutTheColouredLabelAtEveryPlaceholder) {
    // One row per objective line: the carrier is the sentence with its ~a~ placeholders, the label
    // is the text put into them, and the colour goes in front of that text, with ~w~ behind it.
    struct Case {
        std::uint32_t carrier;
        const char* carrierText;  // null: the game has no such label
        const char* colour;
        std::uint32_t label;
        const char* labelText;
        std::string expected;
    };
    // The rows cover one placeholder, two, and none, where colour and label are dropped. "$1 van"
    // must come through literally, not as a reference to a matched group. A missing carrier gives
    // just "?", while a missing label gives a coloured "?" inside the sentence.
    const std::vector<Case> cases = {
        {0x1001u, "Collect the ~a~.", "~g~", 0x2001u, "package", "Collect the ~g~package~w~."},
        {0x1002u, "Go to ~a~, then ~a~.", "~y~", 0x2002u, "the docks", "Go to ~y~the docks~w~, then ~y~the docks~w~."},
        {0x1003u, "Lose the cops.", "~b~", 0x2003u, "van", "Lose the cops."},
        {0x1004u, "Steal the ~a~.", "~b~", 0x2004u, "$1 van", "Steal the ~b~$1 van~w~."},
        {0x1005u, nullptr, "~y~", 0x2005u, "yard", "?"},
        {0x1006u, "Find the ~a~.", "~y~", 0x2006u, nullptr, "Find the ~y~?~w~."},
    };
    for (const Case& c : cases) {
        // A null text is not registered at all, so the lookup really misses. Each row has hashes
        // of its own, so no row can pick up another's text.
        if (c.carrierText) session.world().labels[c.carrier] = c.carrierText;
        if (c.labelText) session.world().labels[c.label] = c.labelText;
    }
    startOwned();
    for (const Case& c : cases) EXPECT_EQ(bm::composeObjective(c.carrier, c.colour, c.label), c.expected);
}

TEST_F(MissionFlow, TheCargoIsAnnouncedOncePerMission) {
    startOwned();
    // The repeat with the same argument and the one with the other argument must both stay silent:
    // the limit holds per mission, not per kind of cargo.
    bm::notifyCargoCollected(true);
    bm::notifyCargoCollected(true);
    bm::notifyCargoCollected(false);
    const auto sounds = session.calls().find(n::PLAY_SOUND_FRONTEND);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].slot(0), 0xFFFFFFFFu);  // sound id -1
    EXPECT_EQ(sounds[0].text(1), "PICK_UP");
    EXPECT_EQ(sounds[0].text(2), "HUD_FRONTEND_DEFAULT_SOUNDSET");
    EXPECT_EQ(sounds[0].slot(3), 0u);
    const auto ticker = session.calls().find(n::END_TEXT_COMMAND_THEFEED_POST_TICKER);
    ASSERT_EQ(ticker.size(), 1u);
    EXPECT_EQ(ticker[0].slot(0), 0u);
    EXPECT_EQ(ticker[0].slot(1), 1u);
    ASSERT_EQ(sim::frontendState().feed.size(), 1u);
    EXPECT_EQ(sim::frontendState().feed[0].text, "Supplies collected: take them to the warehouse.");
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::PLAY_SOUND_FRONTEND, n::BEGIN_TEXT_COMMAND_THEFEED_POST, n::END_TEXT_COMMAND_THEFEED_POST_TICKER}));

    // The next mission announces its own cargo: a vehicle this time.
    bm::cleanupMission();
    // The clean-up has reset cargoCollected, which lets this call through again. The argument
    // false picks the WAYPOINT_SET sound where true gave PICK_UP.
    bm::notifyCargoCollected(false);
    // The search covers the whole recording, the first mission's sound included, so the last match
    // is the one to look at.
    EXPECT_EQ(session.calls().find(n::PLAY_SOUND_FRONTEND).back().text(1), "WAYPOINT_SET");
    EXPECT_EQ(sim::frontendState().feed.size(), 2u);
}

TEST_F(MissionFlow, BookingAResupplyCountsItLeavesTheShareAndSaves) {
    struct Case {
        std::int32_t before;
        float share;
        std::int32_t after;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    startOwned();
    // 4 becomes 5; a share of 0.6 still counts as one whole resupply; and a count already at the
    // largest int32 stays there, since adding one would overflow. The share of 1.5 is stored
    // uncapped.
    for (const Case& c : {Case{4, 1.0f, 5}, Case{0, 0.6f, 1}, Case{kMax, 1.5f, kMax}}) {
        bm::business().totalResupplySuccess = c.before;
        // Reset in each round, so the share read back below can only come from this booking.
        bm::business().pendingDelivery = -1.0f;
        // Each booking empties the vehicle list through its clean-up, so every round needs a new
        // held vehicle for the release call to be seen.
        bm::mission().missionVehicles = {heldEntity(sim::EntityKind::Vehicle)};
        const std::size_t from = session.calls().size();
        bm::bookResupplySuccess(c.share);
        EXPECT_EQ(bm::business().totalResupplySuccess, c.after);
        EXPECT_FLOAT_EQ(bm::business().pendingDelivery, c.share);
        // The file is read only after the pending saves are through; an earlier read could still
        // find the old count.
        bm::waitForSaves();
        const std::string file = *session.readFile("Brindlemoor.ini");
        EXPECT_NE(file.find("TotalResupplySuccess=" + std::to_string(c.after) + "\r\n"), std::string::npos);
        // Saved, then the score stopped, then the clean-up.
        EXPECT_TRUE(session.calls().hasSubsequence(
            {n::TRIGGER_MUSIC_EVENT, n::SET_AUDIO_FLAG, n::SET_RANDOM_TRAINS, n::SET_VEHICLE_AS_NO_LONGER_NEEDED},
            from));
        EXPECT_EQ(session.calls().find(n::TRIGGER_MUSIC_EVENT).back().text(0), "BIKER_MP_MUSIC_STOP");
        EXPECT_TRUE(bm::mission().missionVehicles.empty());
        EXPECT_EQ(bm::business().supplies, 0);  // the entry turns the share into supplies, later
    }
}

TEST_F(MissionFlow, BookingTheSetUpFillsTheWarehouseAndCountsNoResupply) {
    startOwned();
    // The starting values differ from the expected ones, so the booking has to change firstTime
    // and supplies itself, while the count of 2 must be left alone.
    bm::business().firstTime = true;
    bm::business().supplies = 40;
    bm::business().totalResupplySuccess = 2;
    bm::bookSetUpResult();
    const bm::BusinessState& b = bm::business();
    EXPECT_FALSE(b.firstTime);
    EXPECT_EQ(b.supplies, 100);
    EXPECT_TRUE(b.producing);
    EXPECT_EQ(b.totalResupplySuccess, 2);
    // Unlike a resupply, the set-up leaves no share waiting: it writes the 100 supplies at once,
    // and the pending delivery stays at -1.
    EXPECT_FLOAT_EQ(b.pendingDelivery, -1.0f);
    bm::waitForSaves();
    const std::string file = *session.readFile("Brindlemoor.ini");
    // The same results must also reach the save, not just the state in memory.
    for (const char* line : {"FirstTime=0\r\n", "Supply=100\r\n", "Producing=1\r\n", "TotalResupplySuccess=2\r\n"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(session.calls().find(n::TRIGGER_MUSIC_EVENT).back().text(0), "BIKER_MP_MUSIC_STOP");
}

}  // namespace

namespace {

// The drive home of a resupply's cargo vehicle, or of the set-up van, called as a mission state
// calls it each frame.
class CargoDeliveryTest : public MissionFlow {
protected:
    // A held cargo vehicle at the point, with its blip and the warehouse blip, as a mission
    // leaves them before its delivery state.
    int cargoAt(const sim::Vec3& at) {
        const int vehicle = heldEntity(sim::EntityKind::Vehicle);
        sim::placeVehicle(vehicle, at);
        bm::MissionRecord& m = bm::mission();
        m.missionVehicles = {vehicle};
        // The order matters to whoever reads the list by position: the vehicle's own blip comes
        // first, the warehouse blip second.
        m.missionBlips = {bm::invoke<int>(n::ADD_BLIP_FOR_ENTITY, vehicle), blipAt(64.9f)};
        // Cleared for each new vehicle, so a case does not start with the seat state the previous
        // one left behind.
        inCargoVehicle = false;
        bm::runtime().scriptState = bm::wanted_zone_state::kDeliver;
        return vehicle;
    }
    // Whether the player sat in the cargo vehicle in the last frame, as the mission's run keeps it.
    bool inCargoVehicle = false;
    bm::CargoDelivery resupply(bool setUp) {
        bm::CargoDelivery d;
        d.setUpMission = setUp;
        // The delivery gets a pointer to the fixture's member, so what it notes in one call is
        // still there in the next, although the CargoDelivery itself is built anew.
        d.inCargoVehicle = &inCargoVehicle;
        // The set-up and the resupply differ in what they book on arrival; the lambda fixes the
        // share at 1.0, a full load.
        d.book = setUp ? bm::bookSetUpResult : [] { bm::bookResupplySuccess(1.0f); };
        return d;
    }
};

TEST_F(CargoDeliveryTest, AWreckedCargoVehicleCountsAsAFailedResupplyButNotAsAFailedSetUp) {
    struct Case {
        bool setUp;
        float engine;
        bool wreck;
        std::int32_t failedAfter;  // from 3
        std::int32_t stateAfter;
    };
    constexpr std::int32_t kDriving = bm::wanted_zone_state::kDeliver;
    constexpr std::int32_t kFailed = bm::state::kOutside;
    startOwned("TotalResupplyFailed=3\r\n");
    // An engine health of exactly 1.0 still drives on, 0.9 fails. The wrecked flag fails the
    // mission even at 1000. A failed set-up ends the same way, but the count of failed resupplies
    // stays at 3.
    for (const Case& c : {Case{false, 1.0f, false, 3, kDriving}, Case{false, 0.9f, false, 4, kFailed},
                          Case{false, 1000.0f, true, 4, kFailed}, Case{true, 0.9f, false, 3, kFailed}}) {
        SCOPED_TRACE(std::to_string(c.setUp) + " " + std::to_string(c.engine) + " " + std::to_string(c.wreck));
        // Count and notice are put back for every case, as an earlier failure would otherwise
        // raise the one and leave the other armed.
        bm::business().totalResupplyFailed = 3;
        bm::runtime().failureNotice.armed = false;
        const int vehicle = cargoAt(sim::Vec3{500, 500, 10});
        sim::findEntity(vehicle)->engineHealth = c.engine;
        sim::findEntity(vehicle)->wrecked = c.wreck;
        // One call stands for one frame, so the failure has to be noticed and fully handled within
        // it.
        bm::runCargoVehicleDelivery(resupply(c.setUp));
        EXPECT_EQ(bm::business().totalResupplyFailed, c.failedAfter);
        EXPECT_EQ(bm::runtime().scriptState, c.stateAfter);
        const bool failed = c.stateAfter == kFailed;
        EXPECT_EQ(bm::runtime().failureNotice.armed, failed);
        // The failure does its own hand-back: vehicle released, blips gone and music stopped, all
        // before the clean-up at the end of the loop.
        if (failed) {
            EXPECT_EQ(bm::runtime().failureNotice.labelHash, 0x57D93489u);
            EXPECT_FALSE(sim::heldByScript(*sim::findEntity(vehicle)));
            EXPECT_TRUE(bm::mission().missionBlips.empty());
            EXPECT_EQ(session.calls().find(n::TRIGGER_MUSIC_EVENT).back().text(0), "BIKER_MP_MUSIC_STOP");
        }
        // Needed for the case that goes on driving, whose vehicle and blips would otherwise be
        // left over for the next one.
        bm::cleanupMission();
    }
}

// The parameter picks the way of delivery: true on foot, false in the cargo vehicle. Both must
// lead to the same bookkeeping.
class LoadDelivered : public CargoDeliveryTest, public ::testing::WithParamInterface<bool> {};

// Both deliveries book a share of 1.0: 90 supplies end at 100 (not 115), once the screen is back.
TEST_P(LoadDelivered, AddsAQuarterCappedAtAHundred) {
    const bool onFoot = GetParam();
    startOwned();
    bm::business().supplies = 90;
    int vehicle = 0;
    if (onFoot) {
        sim::player().position = sim::Vec3{51.55811f, 6485.7476f, 31.428875f};
        session.runFrames(1);  // the frame reads where the player stands
        bm::runtime().scriptState = bm::courier_hunt_state::kDeliver;
        bm::runOnFootDelivery();
    } else {
        vehicle = cargoAt(sim::Vec3{64.0f, 6472.0f, 31.4f});
        // Seat -1 is the driver's seat.
        sim::seatPed(sim::world().playerPed, vehicle, -1);
        bm::runCargoVehicleDelivery(resupply(false));
        EXPECT_FALSE(sim::heldByScript(*sim::findEntity(vehicle)));
    }
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInside);
    EXPECT_EQ(bm::business().totalResupplySuccess, 1);
    // The sum is worked out and capped already at the booking, 90 + 25 = 115 cut to 100, but it
    // waits in pendingSupplies; supplies itself is checked only after time has passed.
    EXPECT_EQ(bm::business().pendingSupplies, 100);
    session.runFor(2000);
    EXPECT_EQ(bm::business().supplies, 100);
    EXPECT_TRUE(bm::mission().missionBlips.empty());
    // The contact's remark after a resupply.
    EXPECT_EQ(session.world().phone.conversation.lines.at(0).audio.rfind("BKLJT_RSUPS", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(ByVehicleAndOnFoot, LoadDelivered, ::testing::Values(false, true));

}  // namespace
