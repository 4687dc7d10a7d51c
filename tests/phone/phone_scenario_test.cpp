// The contact's call driven from scenario lines, as a scenario file rings, answers, declines and
// hangs up.
#include <gtest/gtest.h>

#include <sstream>

#include "phone/phone_call.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"

namespace {

namespace n = bm::native;

// Starts the simulated session before a test body runs, then plays lines of scenario text through
// the scenario runner. The runner drives the plug-in frame by frame and leaves three things to
// check: its transcript in out, its complaints in err, and the native calls the session has
// recorded. The tests compare these with the simulated world and the plug-in's own state. Several
// runs in one test share one session, so a later text carries on from the phone and the call that
// the earlier one left.
class PhoneScenarioTest : public SimTest {
protected:
    void SetUp() override { session.start(); }
    bool run(const std::string& text) {
        // Just err is emptied between runs, so a message found there belongs to the latest text,
        // while out keeps growing through the whole test.
        err.str("");
        return sim::runScenarioText(session, text, "call.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

// The call is taken through its full life: ringing, connected, conversation played out, phone put
// away. The expect lines check the stages while the scenario runs; the C++ lines afterwards check
// what the run left behind.
TEST_F(PhoneScenarioTest, AnsweredCallPlaysTheConversationAndHangsUpWhenItEnds) {
    ASSERT_TRUE(
        run("wait 2 frames\n"
            "phone ring 2\n"
            "wait 5 frames\n"
            "expect phone ringing\n"
            "phone answer\n"
            "wait 2 frames\n"
            "expect phone connected\n"
            "expect conversation playing\n"
            "wait 6100 ms\n"
            "expect conversation over\n"
            "phone wait\n"
            "expect phone idle\n"))
        << err.str();
    const auto start = session.calls().last(n::START_SCRIPT_CONVERSATION);
    ASSERT_TRUE(start);
    EXPECT_EQ(session.calls().count(n::ADD_LINE_TO_CONVERSATION), 3u);
    EXPECT_EQ(session.calls().first(n::ADD_LINE_TO_CONVERSATION)->text(2), "BKLJT_WANT_1");
    // A phone type of -1 means no handset in hand, so the phone went away with the call.
    EXPECT_EQ(session.world().phone.handset.phoneType, -1);
    // Exactly one thread: 0 would mean the phone script did not come back after the call, 2 that
    // it was started over a running copy.
    EXPECT_EQ(sim::gameScript("cellphone_controller").threads, 1);
    EXPECT_NE(out.str().find("The contact calls"), std::string::npos);
}

// Two calls in one session: conversation 9 is declined while it rings, 3 is answered and cut off
// after 10 frames. The counts below tell them apart, with two phones created but a single
// conversation started.
TEST_F(PhoneScenarioTest, DeclineAndHangUpFromScenarioLines) {
    ASSERT_TRUE(
        run("wait 2 frames\n"
            "phone ring 9\n"
            "wait 3 frames\n"
            "phone decline\n"
            "expect phone hanging-up\n"
            "phone wait\n"
            "expect phone idle\n"
            "expect conversation over\n"
            "phone ring 3\n"
            "phone answer\n"
            "wait 10 frames\n"
            "phone hangup\n"
            "phone wait within 100 frames\n"
            "expect phone idle\n"))
        << err.str();
    // Declined: nothing played. Hung up: the mission handler ended the conversation it started.
    EXPECT_EQ(session.calls().count(n::START_SCRIPT_CONVERSATION), 1u);
    // The game's side and the plug-in's own tracking are checked separately, since either could
    // still hold a conversation after the other has let go.
    EXPECT_FALSE(sim::conversationOngoing());
    EXPECT_FALSE(bm::conversationTracking().conversationActive);
    EXPECT_EQ(session.calls().count(n::CREATE_MOBILE_PHONE), 2u);
}

// The game no longer has its phone script: the restart after the call never loads, the plug-in
// says so once and plays on; with the script back, the next call's end restarts it.
TEST_F(PhoneScenarioTest, APhoneScriptTheGameNoLongerHasIsTriedAgainAfterTheNextCall) {
    // Marking the script as missing leaves the running copy alone, which is why it is still
    // expected to run on the next line. The loss shows after the first call, when a restart is
    // needed.
    ASSERT_TRUE(
        run("wait 2 frames\n"
            "missing script cellphone_controller\n"
            "expect script cellphone_controller running\n"
            "phone ring 2\n"
            "wait 3 frames\n"
            "phone decline\n"
            "phone wait within 300 frames\n"
            "expect script cellphone_controller stopped\n"
            "missing script cellphone_controller off\n"
            "phone ring 3\n"
            "wait 3 frames\n"
            "phone decline\n"
            "phone wait within 300 frames\n"
            "expect script cellphone_controller running\n"))
        << err.str();
    const std::string line = "log: Game script cellphone_controller did not load within 2 s";
    const std::size_t first = out.str().find(line);
    EXPECT_NE(first, std::string::npos) << out.str();
    // The first and the last match being the same place means the line was logged once. Without
    // the check above this would also hold for no match at all, as both searches would give npos.
    EXPECT_EQ(first, out.str().rfind(line));
    // The opposite expectation has to fail, which shows that the scenario's check reads the
    // script's state and does not pass whatever it is asked.
    EXPECT_FALSE(run("expect script cellphone_controller stopped\n"));
    EXPECT_NE(err.str().find("expected the game script cellphone_controller stopped, it runs"), std::string::npos)
        << err.str();
}

// One scenario of the parameterised test. The text in what becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores, as GoogleTest requires.
struct AwkwardCase {
    const char* what;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AwkwardCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const AwkwardCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class PhoneScenarioAwkwardTest : public PhoneScenarioTest, public ::testing::WithParamInterface<AwkwardCase> {};

// After each scenario the phone of the call still on screen is in the player's hand, every
// earlier phone having been shut down before it was given; with no call on screen it is gone.
TEST_P(PhoneScenarioAwkwardTest, PlaysToTheEndWithTheRightPhoneInHand) {
    ASSERT_TRUE(run(GetParam().text)) << err.str();
    // The script main started up before anything else, the call included.
    ASSERT_GT(session.calls().size(), 0u);
    EXPECT_EQ(session.calls().at(0).hash(), n::SET_THIS_SCRIPT_CAN_BE_PAUSED);
    // Each scenario rings at least once, so a phone must have been created; the index comparison
    // below relies on it.
    const auto created = session.calls().last(n::CREATE_MOBILE_PHONE);
    ASSERT_TRUE(created);
    if (bm::phoneCall().callActive) {
        EXPECT_NE(session.world().phone.handset.phoneType, -1);
        const auto destroyed = session.calls().last(n::DESTROY_MOBILE_PHONE);
        // A first call may have no earlier phone to destroy, so a missing record is accepted. If
        // there is one, it has to come before the latest creation, or the phone now in hand would
        // be the one that was shut down.
        if (destroyed) {
            EXPECT_LT(destroyed->index(), created->index());
        }
    } else {
        EXPECT_EQ(session.world().phone.handset.phoneType, -1);
        EXPECT_EQ(sim::gameScript("cellphone_controller").threads, 1);
    }
}

// The cases press keys twice, too early, too late or together. In the last one, answer and decline
// fall in one frame: the phone hangs up and goes idle, yet the conversation is still expected to
// play.
INSTANTIATE_TEST_SUITE_P(
    Calls, PhoneScenarioAwkwardTest,
    ::testing::Values(
        // The first answer waits a frame for the text block; the line returns once connected.
        AwkwardCase{"RingingOnTheFirstLine", "phone ring 2\nwait 3 frames\nexpect phone ringing\n"},
        AwkwardCase{"AnsweredTwiceThenDeclinedTwice",
                    "wait 2 frames\nphone ring 5\nwait 2 frames\nphone answer\nexpect phone connected\n"
                    "expect conversation playing\nphone answer\nexpect phone connected\nphone decline\n"
                    "expect phone hanging-up\nphone decline\nphone answer\nphone wait\nexpect phone idle\n"
                    "expect conversation over\n"},
        AwkwardCase{"WaitingForAPhoneAlreadyAway",
                    "wait 2 frames\nphone ring 2\nwait 2 frames\nphone answer\nwait 9000 ms\n"
                    "expect phone idle\nphone wait\nphone wait\nexpect phone idle\n"},
        AwkwardCase{"RingingWhileTheLastPhoneIsPutAway",
                    "wait 2 frames\nphone ring 2\nwait 2 frames\nphone hangup\nwait 17 frames\n"
                    "expect phone idle\nphone ring 2\nwait 30 frames\nexpect phone ringing\n"},
        AwkwardCase{"SelectAndBackInOneFrame",
                    "wait 2 frames\nphone ring 0\nwait 4 frames\nphone answer and decline\n"
                    "expect phone hanging-up\nphone wait\nexpect phone idle\nexpect conversation playing\n"}),
    [](const ::testing::TestParamInfo<AwkwardCase>& info) { return std::string(info.param.what); });

TEST_F(PhoneScenarioTest, BadPhoneLinesNameTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        // The contact's closing remarks (1, the set-up's 8) and numbers past the sale's variants open
        // no call.
        {"phone ring 1\n", "call.scenario:1: no mission's call plays conversation 1 (0, 2 to 7 and 9 to 15 do)"},
        {"phone ring 8\n", "call.scenario:1: no mission's call plays conversation 8"},
        {"phone ring 16\n", "call.scenario:1: no mission's call plays conversation 16"},
        {"phone ring -1\n", "call.scenario:1: no mission's call plays conversation -1"},
        {"phone dial\n", "call.scenario:1: malformed line; usage: phone ring N"},
        {"expect phone busy\n", "call.scenario:1: malformed line; usage: expect phone"},
        {"wait 1 frames\nexpect phone ringing\n", "call.scenario:2: expected the phone ringing, it is idle"},
        {"wait 2 frames\nphone ring 2\nwait 2 frames\nphone ring 3\n", "call.scenario:4: a call is already on screen"},
        {"phone answer and wait\n", "call.scenario:1: malformed line; usage: phone ring N"},
    };
    // The cases share one session, so their order counts: the one that expects an idle phone has
    // to run before the one that leaves conversation 2 ringing. A message is matched by its
    // beginning, and the number after the file name is the failing line, such as 2 where a good
    // wait line comes first.
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.text)) << c.text;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
