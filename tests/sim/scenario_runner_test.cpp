// The scenario file runner: its lines, its failures (naming the line), and new verbs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/label_text.h"
#include "host/script_state.h"
#include "scenarios/demo_road.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "ui/on_screen_text.h"
#include "world/controls.h"

namespace {

// Feeds scenario texts to the runner and checks three things: the state they leave in the game,
// the message of a line that fails, and the verbs and expectations that a test registers itself. A
// text runs line by line in the session the fixture holds, and the first failure ends it with a
// message that begins with the scenario's name and line number. Tests that depend on frames start
// the session first; those on cash, labels and the save file do without. The built-in demo road
// and the showing of the save file are played through the same session.
class ScenarioRunnerTest : public SimTest {
protected:
    bool run(const std::string& text) {
        // Both streams are emptied for each text. Without this, the words "still here" from one
        // save file case would satisfy the check of the next case even if its own line never ran.
        out.str("");
        err.str("");
        return sim::runScenarioText(session, text, "t.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioRunnerTest, CashAndLabelsAreSetAndRead) {
    ASSERT_TRUE(run("cash 1234\nexpect cash 1234\nlabel BIKER_WH_3B Warehouse\nlabel 0x6D96BA1F Enter\n")) << err.str();
    EXPECT_EQ(sim::world().playerState.stats.at(sim::kCashStatMichael), 1234);
    // The label was set in capitals and is looked up in lower case, so the hash must not depend on
    // case.
    EXPECT_EQ(*sim::findLabel(sim::labelHash("biker_wh_3b")), "Warehouse");
    // A label given as a hexadecimal number is taken as the hash itself and is not hashed again as
    // a name.
    EXPECT_EQ(*sim::findLabel(0x6D96BA1Fu), "Enter");
    EXPECT_FALSE(run("expect cash 1\n"));
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // err begins with this message. The other tests here compare their messages in the same way.
    EXPECT_EQ(err.str().rfind("t.scenario:1: expected the player's cash to be 1, found 1234", 0), 0u) << err.str();
}

// A missing text is no text: "NULL" on screen is the mark of a label the game lacks, which an
// expect line finds only as that mark.
TEST_F(ScenarioRunnerTest, AMissingLabelIsNotTakenForTheTextNull) {
    session.start();
    ASSERT_TRUE(run("wait 1 frames\n")) << err.str();
    bm::showSubtitle(bm::gameText("BKR_SELL_GO"));
    session.runFrames(1);
    EXPECT_FALSE(run("expect subtitle contains NULL\n"));
    EXPECT_FALSE(run("expect subtitle text NULL\n"));
    bm::showSubtitle(bm::gameText("BKR_SELL_GO"));
    session.runFrames(1);
    // The mark names the label that was asked for. The expectation compares the whole rest of the
    // line, spaces and angle brackets included.
    EXPECT_TRUE(run("expect subtitle text <missing text BKR_SELL_GO>\n")) << err.str();
}

TEST_F(ScenarioRunnerTest, WaitsMoveThePlayerAndSetHealthWithCommentsAndBlankLines) {
    session.start();
    const std::int32_t start = session.time();
    ASSERT_TRUE(
        run("# a comment line\n"
            "\n"
            "wait 10 frames   # a trailing comment\n"
            "wait 1000 ms\n"
            "move 51.5 6485.7 31.4 -44.5\n"
            "health 150\n"
            "expect position 51.5 6485.7 31.4\n"
            "expect state 0\n"))
        << err.str();
    // Ten frames of 16 ms and 1000 ms give a lower bound of 1160 ms. The upper bound of 1192 ms
    // leaves less than 32 ms for a wait that overshoots and for the move, health and expect lines
    // together.
    EXPECT_GE(session.time() - start, 10 * 16 + 1000);
    EXPECT_LT(session.time() - start, 10 * 16 + 1000 + 32);
    // The fourth number of a move line is the heading, which ends up in rotation.z with its sign
    // kept.
    EXPECT_FLOAT_EQ(sim::player().rotation.z, -44.5f);
    EXPECT_EQ(sim::player().health, 150);
}

TEST_F(ScenarioRunnerTest, AFailedExpectationOrABadLineStopsAndNamesTheLine) {
    session.start();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1 frames\nexpect state 7\nhealth 1\n", "t.scenario:2: expected ScriptState 7, found 0"},
        {"wait 1 frames\n\nfly 3\nhealth 1\n", "t.scenario:3: unknown line 'fly'"},
        {"expect weather sunny\nhealth 1\n", "t.scenario:1: unknown expectation 'expect weather'"},
        {"wait ten frames\nhealth 1\n", "t.scenario:1: 'ten' is not a whole number"},
        {"wait 5 hours\nhealth 1\n", "t.scenario:1: malformed line; usage: wait N frames"},
        {"wait until dawn\nhealth 1\n", "t.scenario:1: malformed line; usage: wait N frames"},
        {"wait until state 9 within 3 frames\nhealth 1\n",
         "t.scenario:1: no ScriptState 9 within 3 frames (ScriptState is 0)"},
        {"wait 99999999999 frames\nhealth 1\n", "t.scenario:1: '99999999999' is too large (at most 2147483647)"},
        {"wait until faded-out within 2 frames\nhealth 1\n",
         "t.scenario:1: the screen did not fade out within 2 frames (ScriptState is 0)"},
        // A byte-order mark before the first line is no part of it: the line itself fails.
        {"\xEF\xBB\xBFwait 1 frames\nexpect state 7\nhealth 1\n", "t.scenario:2: expected ScriptState 7, found 0"},
        {"move 1 2\nhealth 1\n", "t.scenario:1: malformed line; usage: move X Y Z [HEADING]"},
        {"expect position 9 9 9\nhealth 1\n", "t.scenario:1: expected the player within 0.10 m of 9.000"},
        {"expect help label 0x6D96BA1F\nhealth 1\n",
         "t.scenario:1: expected help label 0x6D96BA1F (0x6D96BA1F) on screen, found nothing"},
    };
    for (const auto& c : cases) {
        // Set again for each case, so that the check below compares with a known value and one
        // case cannot spoil the next.
        sim::player().health = 200;
        EXPECT_FALSE(run(c.text)) << c.text;
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
        EXPECT_EQ(sim::player().health, 200) << "a line after the failure ran: " << c.text;
    }
}

// A line that does not parse is reported with the whole usage its verb or expectation was
// registered with, and with its own text under the message.
TEST_F(ScenarioRunnerTest, AMalformedLineShowsTheUsageItsVerbRegistered) {
    // The same name is registered as a verb and as an expectation, each with its own usage, to
    // show that the two are kept apart. The word count includes the leading words: "tally N" has
    // two, while "expect tally N" has three.
    sim::registerScenarioVerb("tally", "tally N (a verb of this test)",
                              [](sim::ScenarioContext&, const sim::ScenarioLine& line) -> std::string {
                                  // An empty string means that the line succeeded, so
                                  // malformedLine must not come back here: if it did, "tally 1 2"
                                  // would pass.
                                  if (line.size() != 2) sim::malformedLine(line);
                                  return {};
                              });
    sim::registerScenarioExpectation("tally", "expect tally N (an expectation of this test)",
                                     [](sim::ScenarioContext&, const sim::ScenarioLine& line) -> std::string {
                                         if (line.size() != 3) sim::malformedLine(line);
                                         return {};
                                     });
    session.start();
    // Most of these messages include the line break after the usage, which proves that the usage
    // is shown to its end and not cut short; the failing line follows, indented by two spaces.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"a verb", "tally 1 2\n", "t.scenario:1: malformed line; usage: tally N (a verb of this test)\n  tally 1 2\n"},
        {"an expectation of the same name", "expect tally\n",
         "t.scenario:1: malformed line; usage: expect tally N (an expectation of this test)\n  expect tally\n"},
        {"a built-in verb", "wait 1 frames\npress 0\n",
         "t.scenario:2: malformed line; usage: press PAD CONTROL (the control is pressed during the next frame, which "
         "runs)\n  press 0\n"},
        {"a verb registered in its topic's file", "expect drops\n",
         "t.scenario:1: malformed line; usage: expect drops left N (drops the sale can still make)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.text)) << c.name;
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << c.name << ": " << err.str();
    }
}

TEST_F(ScenarioRunnerTest, HelpTextsAreFoundByLabelNameHashOrText) {
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    // The help goes into the frame that runs next, which the wait then completes.
    bm::showHelpLabel(sim::labelHash("BIKER_WH_3B"));
    ASSERT_TRUE(
        run("wait 1 frames\n"
            "expect help label BIKER_WH_3B\n"
            "expect help label biker_wh_3b\n"
            "expect help text Warehouse\n"
            "expect help contains house\n"
            "expect no subtitle\n"))
        << err.str();
    // The extra space must make the comparison of the whole text fail, and the message then tells
    // what was really on screen.
    EXPECT_FALSE(run("expect help text \"Ware house\"\n"));
    EXPECT_NE(err.str().find("found \"Warehouse\""), std::string::npos) << err.str();
    EXPECT_FALSE(run("wait 1 frames\nexpect help label BIKER_WH_3B\n"));  // gone once not shown again
}

TEST_F(ScenarioRunnerTest, APressIsSeenInTheFrameItRunsAndNewVerbsCanBeAdded) {
    // Static, so that the lambdas below can use it without a capture, and so that it still exists
    // if a registered verb or the frame hook is called after this test body has ended.
    static int seenPresses = 0;
    // Starts away from zero to prove that the new verb runs: without the reset, the single press
    // would bring the count to 6 and "expect pressed 1" would fail.
    seenPresses = 5;
    sim::registerScenarioVerb("reset-count", "reset-count", [](sim::ScenarioContext&, const sim::ScenarioLine&) {
        seenPresses = 0;
        return std::string();
    });
    sim::registerScenarioExpectation("pressed", "expect pressed N",
                                     [](sim::ScenarioContext&, const sim::ScenarioLine& line) -> std::string {
                                         // Words are counted from 0 and include "expect", so N is
                                         // word 2.
                                         if (seenPresses == sim::scenarioInt(line, 2)) return {};
                                         return "seen " + std::to_string(seenPresses);
                                     });
    session.start();
    sim::setFrameHook([] {
        if (sim::controlJustPressed(0, 51)) ++seenPresses;
    });
    // The press line runs a frame itself, and the hook must see the press there. The five frames
    // after it must add nothing, which leaves the count at exactly 1.
    ASSERT_TRUE(run("reset-count\npress 0 51\nwait 5 frames\nexpect pressed 1\n")) << err.str();
    EXPECT_FALSE(run("expect pressed 2\n"));
    EXPECT_EQ(err.str().rfind("t.scenario:1: seen 1", 0), 0u) << err.str();
}

}  // namespace

namespace {

class DemoRoadTest : public SimTest {};

// The built-in road buys, tours, sits, stands, leaves and enters again with every expectation
// met, and ends with the business owned in the file.
TEST_F(DemoRoadTest, PlaysThroughWithEveryExpectationMet) {
    session.start();
    std::ostringstream out;
    EXPECT_TRUE(sim::playDemoRoad(session, out)) << out.str();
    EXPECT_NE(out.str().find("help: ~INPUT_CONTEXT~ Buy this warehouse ($1, 305, 000)"), std::string::npos);
    EXPECT_EQ(bm::runtime().scriptState, bm::state::kInside);
    // The file may be absent, so the test stops here before the result is dereferenced.
    const auto file = session.readFile("Brindlemoor.ini");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("valid=1\r\nid=0\r\n"), std::string::npos) << *file;
}

// show-save-file over each kind of save file: the lines with their breaks, none, or one that
// cannot be shown; the scenario goes on in each case.
TEST_F(ScenarioRunnerTest, ShowSaveFileTellsTheFileOrWhyItCannotBeShown) {
    // The 18 bytes of the first case are 9 for "[Factory]", 2 for the line break and 7 for
    // "Valid=0". The makers are lambdas without captures, as a plain function pointer requires,
    // and so they receive the session as an argument.
    const struct {
        const char* name;
        void (*make)(sim::Session&);
        const char* told;
    } cases[] = {
        {"a file", [](sim::Session& s) { s.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=0"); },
         "Brindlemoor.ini, by hand (18 bytes):\n"},
        {"none", [](sim::Session&) {}, "no Brindlemoor.ini in the game folder\n"},
        {"a directory", [](sim::Session& s) { std::filesystem::create_directory(s.path("Brindlemoor.ini")); },
         "Brindlemoor.ini cannot be shown: it is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left under this name, be it a file or a directory. Nothing
        // to remove is no error, which the first case needs.
        std::filesystem::remove_all(session.path("Brindlemoor.ini"));
        c.make(session);
        ASSERT_TRUE(run("show-save-file by hand\nsay still here\n")) << err.str();
        EXPECT_NE(out.str().find(c.told), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("still here"), std::string::npos) << out.str();
    }
}

}  // namespace
