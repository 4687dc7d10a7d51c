// The set-up mission played as a player plays it: confirmed in the business app, the contact's
// call answered, the van fetched from the docks and driven to the warehouse, or wrecked on the way.
#include "missions/setup_mission.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "business/business_state.h"
#include "host/script_state.h"
#include "missions/mission_record.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "to_the_app.h"
#include "world/frontend.h"
#include "world/mission_world.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

// Compared with the model argument of the van's CREATE_VEHICLE call and used to count the vans the
// mission still holds.
constexpr std::uint32_t kVan = 0x4543B74Du;
constexpr std::uint32_t kCrate = 0xA6E54878u;

// From the owned warehouse's door to the desk, the set-up confirmed in the app, the call answered
// and listened to, the title card: ends on the way to the van (state 13).
const std::string kToTheVan = std::string(R"(
label 0x7E60CF30 Go to the ~y~van~w~.
label BBS_TITLE Business Set-Up
label BBS_OPENSTRAPa Collect the supplies
)") + bmtest::fromTheDoorToTheApp("51.55811 6485.7476 31.428875 -44.583473") +
                              R"(
click 3003
click 101
expect state 10
expect app closed
wait until state 11 within 200 frames
wait 10 frames
expect phone ringing
phone answer
expect conversation playing
wait 2 frames
expect state 11
wait until state 12 within 2000 frames
expect mission blips 1 route on
wait until state 13 within 2000 frames
wait 1 frames
expect subtitle text Go to the ~y~van~w~.
expect mission entities 2
)";

// Near the van, in, out, in again, and on the road.
const char* const kIntoTheVan = R"(
move 640 -2760 6
wait 1 frames
expect state 14
expect mission blips 1 sprite 501 colour 3 display 2
expect mission blips 1 display 0
move 581.4592 -2806.9963 6.081584
enter vehicle nearest
wait 2 frames
expect mission blips 1 sprite 501 display 0
expect mission blips 1 display 2 route on
leave vehicle
wait 2 frames
expect mission blips 1 sprite 501 display 2
expect mission blips 1 display 0 route off
enter vehicle nearest
wait 2 frames
expect mission blips 1 display 2 route on
drive to 1000 -2000 20 at 300
expect state 14
)";

// Drives one session through a set-up. startOwned() writes the save and starts the session; each
// play() then carries on where the last one stopped, so a test can play a stretch, look at the
// recorded calls and the business, and play on. The call log and `out` grow over the whole test,
// while `err` holds only the latest play.
class SetUpMission : public SimTest {
protected:
    // `extra` is appended behind the last key, so its lines land in the [Factory] section too;
    // each needs its own line end. Supply=40 leaves room to see the delivery fill the warehouse,
    // or a failure leave it alone.
    void startOwned(const std::string& extra = "") {
        session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nFirstTime=1\r\n" + extra);
        session.start();
    }
    // Clears `err` but keeps `out`: the first test looks in `out` at its end for a line logged
    // during its first play.
    bool play(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "setup.scenario", out, err);
    }
    // Where the briefing sound (a one-shot, id -1) was played.
    std::size_t briefingSound() const {
        // The first match wins; its index is a position in the call log, from which the briefing's
        // order of calls is checked.
        for (const sim::Call& c : session.calls().find(n::PLAY_SOUND_FRONTEND)) {
            if (c.text(1) == "Boss_Message_Orange") {
                EXPECT_EQ(c.i(0), -1);
                return c.index();
            }
        }
        // A non-fatal failure, since gtest's fatal ones cannot be used in a function that returns
        // a value. The 0 then lets the caller search from the log's start.
        ADD_FAILURE() << "no briefing sound";
        return 0;
    }
    // Covers the session from its start, not the last play, so an expected list has to repeat the
    // earlier events. The local `out` hides the stream member of that name.
    std::vector<std::string> musicEvents() const {
        std::vector<std::string> out;
        for (const sim::Call& c : session.calls().find(n::TRIGGER_MUSIC_EVENT)) out.push_back(c.text(0));
        return out;
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SetUpMission, FromTheAppToTheDeliveryFillsTheWarehouseAndStartsProduction) {
    startOwned();
    ASSERT_TRUE(play(kToTheVan)) << err.str() << out.str();

    // The briefing: the van's location with a route, the set-up score, the title card.
    const std::size_t from = session.calls().find(n::ADD_BLIP_FOR_COORD).back().index();
    // The blip marks a point about 7 m from the van's own place (588.1, -2810.3 against 581.5,
    // -2807.0), so the two positions are checked separately.
    EXPECT_FLOAT_EQ(session.calls().at(from).f(0), 588.1409f);
    EXPECT_FLOAT_EQ(session.calls().at(from).f(1), -2810.2888f);
    // Order counts here: the marker call is listed twice because one has to come before the route
    // is set and another after it.
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::PLAY_SOUND_FRONTEND, n::TRIGGER_MUSIC_EVENT, n::ADD_BLIP_FOR_COORD, n::SET_BLIP_MARKER_LONG_DISTANCE,
         n::SET_BLIP_ROUTE, n::SET_BLIP_MARKER_LONG_DISTANCE},
        briefingSound()));
    EXPECT_EQ(musicEvents(), std::vector<std::string>{"CRACK_SETUP_START"});
    const auto shard = sim::movieCallsOf(sim::movieNamed("MIDSIZED_MESSAGE"), "SHOW_SHARD_MIDSIZED_MESSAGE");
    ASSERT_EQ(shard.size(), 1u);
    // The words come from the BBS_TITLE and BBS_OPENSTRAPa labels at the head of kToTheVan; change
    // them there and here together.
    EXPECT_EQ(shard[0]->args.at(0).text, "~w~Business Set-Up");
    EXPECT_EQ(shard[0]->args.at(1).text, "~w~Collect the supplies");

    // The van at the docks with the crate attached behind.
    const auto van = session.calls().last(n::CREATE_VEHICLE);
    // Fatal, because the checks below, also those after the next play, read through `van`.
    ASSERT_TRUE(van);
    EXPECT_EQ(van->slot(0), kVan);
    EXPECT_FLOAT_EQ(van->f(1), 581.4592f);
    EXPECT_FLOAT_EQ(session.calls().last(n::SET_ENTITY_HEADING)->f(1), 58.461117f);
    const auto attach = session.calls().last(n::ATTACH_ENTITY_TO_ENTITY);
    ASSERT_TRUE(attach);
    // Ties the crate to this very van: the attach target has to be the handle that CREATE_VEHICLE
    // returned.
    EXPECT_EQ(attach->i(1), van->resultInt());
    EXPECT_EQ(session.world().entities.at(attach->i(0)).model, kCrate);
    EXPECT_FLOAT_EQ(attach->f(4), -1.58f);
    const std::vector<std::uint64_t> tail = {0, 0, 0, 0, 0, 2, 1};
    // Compares the raw argument slots 9 to 15, so slot 14 has to hold 2 and slot 15 has to hold 1;
    // the printed k is the offset from slot 9.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(attach->slot(9 + k), tail[static_cast<std::size_t>(k)]) << k;
    const auto mark = session.calls().last(n::SET_ENTITY_AS_MISSION_ENTITY);
    EXPECT_EQ(mark->i(0), van->resultInt());
    EXPECT_EQ(mark->slot(2), 0u);

    ASSERT_TRUE(play(kIntoTheVan)) << err.str() << out.str();
    const auto vanBlip = session.calls().last(n::ADD_BLIP_FOR_ENTITY);
    ASSERT_TRUE(vanBlip);
    EXPECT_EQ(vanBlip->i(0), van->resultInt());
    EXPECT_EQ(session.calls().last(n::SET_BLIP_NAME_FROM_TEXT_FILE)->text(1), "BRS_NMRESUP");
    // Collected once: one sound and one feed message, however often the player gets in.
    EXPECT_EQ(sim::frontendState().feed.size(), 1u);

    // The exact supplies are checked before the 26 s wait, because production then uses them up.
    // TotalResupplySuccess stays 0: a delivered set-up does not count as a resupply.
    ASSERT_TRUE(
        play("drive to 64.89847 6472.2295 31.387693 at 300\n"
             "wait until state 7 within 600 frames\n"
             "wait until control within 400 frames\n"
             "expect field supplies 100\n"
             "expect field producing 1\n"
             "expect field firstTime 0\n"
             "expect file FirstTime 0\n"
             "expect file Supply 100\n"
             "expect file TotalResupplySuccess 0\n"
             "expect mission entities 0\n"
             "expect mission blips 0\n"
             "expect conversation playing\n"
             "wait 26000 ms\n"))
        << err.str() << out.str();
    // Production runs: supplies turn into product.
    EXPECT_GT(bm::business().product, 0);
    EXPECT_LT(bm::business().supplies, 100);
    EXPECT_EQ(musicEvents(), (std::vector<std::string>{"CRACK_SETUP_START", "BIKER_MP_MUSIC_STOP"}));
    EXPECT_FLOAT_EQ(bm::business().pendingDelivery, -1.0f);
    // The contact's closing remark after the set-up, played without the phone.
    const auto& remark = session.world().phone.conversation;
    ASSERT_FALSE(remark.lines.empty());
    // rfind from position 0 is a prefix test, so whatever follows BKLJT_SDON1 in the audio name is
    // left open.
    EXPECT_EQ(remark.lines[0].audio.rfind("BKLJT_SDON1", 0), 0u) << remark.lines[0].audio;
    EXPECT_TRUE(sim::missionLeftovers().empty());
    // The log tells the mission's start and its end, and the transcript shows them.
    const std::vector<std::string> logged = bmtest::logMessages(session);
    EXPECT_EQ(std::vector<std::string>(logged.end() - 2, logged.end()),
              (std::vector<std::string>{"Mission started: set-up",
                                        "Mission ended: set-up, delivered: supplies 100, production on"}));
    EXPECT_NE(out.str().find("log: Mission started: set-up"), std::string::npos);
}

// A row with `fails` false leaves endLine empty; the test returns before it would read it.
struct Damage {
    const char* line;
    bool fails;
    const char* endLine;  // the log's end line of a failed set-up
};
// gtest finds this by argument-dependent lookup, so it has to stay in Damage's namespace. Without
// it a failing row would be printed as the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.line; }

// Takes WithParamInterface rather than TestWithParam, since the fixture already brings in gtest's
// Test and a second one would be ambiguous.
class SetUpMissionDamage : public SetUpMission, public ::testing::WithParamInterface<Damage> {};

// A failed set-up shows the failure notice, hands everything back and leaves the set-up to do; it
// is no failed resupply.
TEST_P(SetUpMissionDamage, AVanWhoseEngineFallsBelowOneOrIsWreckedFailsTheMission) {
    // Starts from 3 failures, so that both a wrongly added one and a reset to 0 would show.
    startOwned("TotalResupplyFailed=3\r\n");
    ASSERT_TRUE(play(kToTheVan)) << err.str();
    ASSERT_TRUE(play(kIntoTheVan)) << err.str();
    // The player gets out first, so the van is damaged while empty; the surviving row therefore
    // has to get in again before driving.
    ASSERT_TRUE(play(std::string("leave vehicle\n") + GetParam().line + "\nwait 5 frames\n")) << err.str();
    if (!GetParam().fails) {
        EXPECT_EQ(bm::runtime().scriptState, bm::setup_state::kDelivery);
        EXPECT_EQ(sim::missionEntitiesHeld(kVan), 1);
        EXPECT_TRUE(
            play("enter vehicle nearest\n"
                 "drive to 64.89847 6472.2295 31.387693 at 300\n"
                 "wait until state 7 within 600 frames\n"
                 "expect field supplies 100\n"))
            << err.str();
        return;
    }
    // Supplies of 40 and FirstTime 1 are the values startOwned() saved: the failure changes
    // neither, in memory or, for FirstTime, in the file.
    ASSERT_TRUE(
        play("wait until state 0 within 300 frames\n"
             "wait until faded-in within 300 frames\n"
             "wait 2 frames\n"
             "expect help label 0x57D93489\n"
             "expect mission entities 0\n"
             "expect mission blips 0\n"
             "expect phone idle\n"
             "wait 320 frames\n"
             "expect no help\n"
             "expect field firstTime 1\n"
             "expect field totalResupplyFailed 3\n"
             "expect file FirstTime 1\n"
             "expect file TotalResupplyFailed 3\n"
             "expect field supplies 40\n"))
        << err.str() << out.str();
    EXPECT_EQ(musicEvents().back(), "BIKER_MP_MUSIC_STOP");
    EXPECT_TRUE(sim::missionLeftovers().empty());
    EXPECT_EQ(bmtest::logMessages(session).back(), GetParam().endLine);
}

// The first two rows sit on either side of the limit: engine health 1.0 still goes on to the
// delivery, 0.9 fails.
INSTANTIATE_TEST_SUITE_P(EngineAndWreck, SetUpMissionDamage,
                         ::testing::Values(Damage{"damage vehicle engine 1.0", false, ""},
                                           Damage{"damage vehicle engine 0.9", true,
                                                  "Mission ended: set-up, failed: the van's engine broke down "
                                                  "(engine health 0.9)"},
                                           Damage{"damage vehicle wreck", true,
                                                  "Mission ended: set-up, failed: the van was wrecked"}),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // The scenario line as a test name: "damagevehicleengine09".
                             std::string name;
                             for (const char* p = info.param.line; *p; ++p) {
                                 // gtest accepts no spaces or dots in a test name and wants each
                                 // name unique, so rows must differ in more than punctuation. The
                                 // cast is needed because isalnum is undefined for negative char
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

TEST_F(SetUpMission, DisableMusicSkipsTheScoreButTheStopIsStillSent) {
    startOwned("DisableMusic=1\r\n");
    ASSERT_TRUE(play(kToTheVan)) << err.str();
    EXPECT_TRUE(musicEvents().empty());
    EXPECT_EQ(sim::frontendState().audioFlags.count("WantedMusicDisabled"), 0u);
    // kIntoTheVan ends with the player on the road, so the wreck is the shortest way to a mission
    // end and its stop event.
    ASSERT_TRUE(play(std::string(kIntoTheVan) + "damage vehicle wreck\nwait until state 0 within 300 frames\n"))
        << err.str();
    EXPECT_EQ(musicEvents(), std::vector<std::string>{"BIKER_MP_MUSIC_STOP"});
}

}  // namespace
