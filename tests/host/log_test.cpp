// Brindlemoor.log: started afresh with the banner at each game start, the lines a problem report
// needs (the save file loaded or why not, saves that failed, text not found), and nothing else
// in normal play.
#include "host/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "business/atomic_file.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "host/build_info.h"
#include "host/script_state.h"
#include "scenarios/demo_road.h"
#include "scenarios/scenario.h"
#include "script_host/native_call.h"
#include "sim_fixture.h"
#include "world/game_image.h"

namespace {

class LogTest : public SimTest {
protected:
    std::vector<std::string> endAndRead() {
        session.end();
        return bmtest::logMessages(session);
    }
};

const std::string kBannerPattern =
    "Brindlemoor [0-9]+\\.[0-9]+\\.[0-9]+ \\(build [^)]+\\), game started "
    "[0-9]{4}-[0-9]{2}-[0-9]{2}, game version 80 \\(script hook\\)";

TEST_F(LogTest, AFirstStartLogsTheBannerAndTheMissingSaveFileAndNothingPerFrame) {
    session.start();
    session.runFrames(400);  // several periodic saves
    const std::vector<std::string> lines = endAndRead();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(kBannerPattern))) << lines[0];
    EXPECT_NE(lines[0].find(std::string("Brindlemoor ") + bm::kPluginVersion + " (build " + bm::kBuildId + ")"),
              std::string::npos);
    EXPECT_EQ(lines[1], "No save file Brindlemoor.ini: starting with nothing owned");
}

// The banner names the game's release as the script hook numbers it, or says the hook does not
// know the game (a game updated before the hook).
TEST(LogBanner, NamesTheGameVersionTheScriptHookReports) {
    const struct {
        int version;
        const char* ending;
    } cases[] = {{80, ", game version 80 (script hook)"},
                 {3, ", game version 3 (script hook)"},
                 {-1, ", a game version the script hook does not know"}};
    for (const auto& c : cases) {
        sim::SessionOptions options;
        options.gameVersion = c.version;
        sim::Session session(options);
        session.start();
        session.runFrames(2);
        session.end();
        const std::vector<std::string> lines = bmtest::logMessages(session);
        ASSERT_FALSE(lines.empty());
        const std::string ending = c.ending;
        EXPECT_TRUE(lines[0].size() > ending.size() &&
                    lines[0].compare(lines[0].size() - ending.size(), ending.size(), ending) == 0)
            << lines[0];
    }
}

// The whole demo road (buying, the tour, the desk, the app, the set-up mission, production, a
// sale): a handful of lines, none of them per frame; what was bought in the app and with what,
// and where the sale went with what.
TEST_F(LogTest, NormalPlayLogsAFewLinesASession) {
    session.start();
    std::ostringstream out;
    ASSERT_TRUE(sim::playDemoRoad(session, out)) << out.str();
    const std::vector<std::string> lines = endAndRead();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        (std::vector<std::string>{
            "No save file Brindlemoor.ini: starting with nothing owned", "Bought site 0, Paleto Bay, for $1,305,000",
            "Bought supplies in the app: 100 for $75,000, supplies 0 to 100",
            "Production started in the app: supplies 100, product 0",
            "Bought the staff upgrade in the app for $390,000", "Mission started: set-up",
            "Mission ended: set-up, delivered: supplies 100, production on", "Mission started: sell",
            "Sale started: variant 3 (rear-door drops), Los Santos, product 5 worth $31,330",
            "Mission ended: sell, sold: 5 of 5 drops, $37,596 earned"}));
}

TEST(LogStart, EachGameStartBeginsTheFileAfreshAndTellsWhatWasLoaded) {
    struct Case {
        const char* name;
        const char* save;  // null: a directory of that name
        const char* line;
    };
    const std::vector<Case> cases = {
        {"owned", "[Factory]\nValid=1\nID=2\nSupply=40\nProductVL=7\n",
         "Save file Brindlemoor.ini loaded: site 2 owned, supplies 40, product 7"},
        {"not owned", "[Factory]\nValid=0\n", "Save file Brindlemoor.ini loaded: nothing owned"},
        {"no section", "; notes\n", "Save file Brindlemoor.ini has no [Factory] section: starting with nothing owned"},
        {"keys but no section", "Valid=1\n",
         "Save file Brindlemoor.ini could not be read as a business (no [Factory] section): kept as "
         "Brindlemoor.ini.unreadable; starting with nothing owned"},
        {"a folder", nullptr, "Save file Brindlemoor.ini is a folder, not a file: starting with nothing owned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session session;
        session.writeFile(bm::kLogFileName, "an old session's log\n");
        if (c.save) {
            session.writeFile("Brindlemoor.ini", c.save);
        } else {
            std::filesystem::create_directory(session.path("Brindlemoor.ini"));
        }
        session.start();
        session.runFrames(2);
        session.end();
        const std::vector<std::string> lines = bmtest::logMessages(session);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(kBannerPattern))) << lines[0];
        EXPECT_EQ(lines[1], c.line);
    }
}

// A game text missing from the game is noted once, however often it is shown; the log's last line
// tells that the session ended (a log without it is a session that crashed).
TEST_F(LogTest, EachMissingGameTextIsLoggedOnceAndTheSessionEndLast) {
    // The demo road without the text of the sale's go-ahead line, which the drive asks for in
    // every frame.
    std::string road = sim::demoRoadScript();
    const std::size_t goAhead = road.find("label BKR_SELL_GO ");
    ASSERT_NE(goAhead, std::string::npos);
    road.erase(goAhead, road.find('\n', goAhead) + 1 - goAhead);
    session.start();
    std::ostringstream out, failure;
    ASSERT_TRUE(sim::runScenarioText(session, road, "demo road", out, failure)) << out.str() << failure.str();
    const std::vector<std::string> lines = [&] {
        session.end();
        return bmtest::allLogMessages(session);
    }();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Session ended");
    std::vector<std::string> missing;
    for (const std::string& line : lines) {
        if (bmtest::isMissingTextLine(line)) missing.push_back(line);
    }
    // The sale's go-ahead line, asked in every frame of the drive, and a hashed label.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "Game text BKR_SELL_GO not found: the game shows 'NULL'"), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "Game text 0x2BE43825 not found: it shows as '?'"), 1);
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(std::adjacent_find(missing.begin(), missing.end()), missing.end()) << "a missing text logged twice";
}

// A folder in the save file's place is named as one, at the load and at the first save.
TEST_F(LogTest, AFolderInTheSaveFilesPlaceIsSaidToBeOne) {
    std::filesystem::create_directory(session.path("Brindlemoor.ini"));
    session.start();
    session.runFor(5000);
    const std::vector<std::string> lines = endAndRead();
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        (std::vector<std::string>{
            "Save file Brindlemoor.ini is a folder, not a file: starting with nothing owned",
            "Save failed: Brindlemoor.ini is a folder, not a file; nothing is saved until the folder is moved away"}));
    EXPECT_TRUE(std::filesystem::is_directory(session.path("Brindlemoor.ini")));
}

// A hand-edited value the loader could not take as written is named with what was made of it.
TEST(LogStart, CorrectionsToAHandEditedSaveAreLogged) {
    const struct {
        const char* name;
        const char* lines;
        const char* logged;
    } cases[] = {
        {"capped", "Supply=250", "Save file Brindlemoor.ini: Supply=250 is above 100: read as 100"},
        {"not a number", "ProductVL=lots", "Save file Brindlemoor.ini: ProductVL=lots is not a whole number: ignored"},
        {"too large", "TotalEarnings=99999999999",
         "Save file Brindlemoor.ini: TotalEarnings=99999999999 does not fit in 32 bits: ignored"},
        {"no such site", "ID=9", "Save file Brindlemoor.ini: ID=9 is no site (0 to 3): site 0 owned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session session;
        session.writeFile("Brindlemoor.ini", std::string("[Factory]\nValid=1\n") + c.lines + "\n");
        session.start();
        session.runFrames(2);
        session.end();
        const std::vector<std::string> lines = bmtest::logMessages(session);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.logged), 1) << ::testing::PrintToString(lines);
    }
}

// A new start keeps the session before as Brindlemoor.log.1 (the one before that goes); a log
// stops at its size limit with a note, in whole lines, and still ends with its last line.
TEST(LogStart, ThePreviousSessionIsKeptAndALogIsBounded) {
    sim::Session session;
    session.writeFile(bm::kPreviousLogFileName, "the session before last\n");
    session.writeFile(bm::kLogFileName, "the session before\n");
    bm::startLog();
    bm::flushLog();
    EXPECT_EQ(session.readFile(bm::kPreviousLogFileName).value_or(""), "the session before\n");

    const std::string filler(150, 'x');
    for (int i = 0; i < 8000; ++i) {
        bm::logLine("%05d %s", i, filler.c_str());
        if (i % 20 == 0) bm::flushLog();
    }
    bm::flushLog();
    const std::string log = session.readFile(bm::kLogFileName).value_or("");
    EXPECT_LE(log.size(), bm::kLogFileLimit);
    EXPECT_GT(log.size(), bm::kLogFileLimit - 200);
    const std::vector<std::string> lines = bmtest::allLogMessages(session);  // every line whole
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(log.substr(log.size() - 43), "(the log is full: later lines are dropped)\n");

    // The session ends on a full log: its last line still goes in, after the note, within the limit.
    bm::logLine("dropped like the others");
    bm::logSessionEnd();
    bm::flushLog();
    const std::string ended = session.readFile(bm::kLogFileName).value_or("");
    EXPECT_LE(ended.size(), bm::kLogFileLimit);
    ASSERT_EQ(ended.substr(0, log.size()), log);
    EXPECT_EQ(ended.substr(log.size() + 8), " Session ended\n");
    EXPECT_EQ(ended.find("dropped like the others"), std::string::npos);

    bm::startLog();  // the next session: the full log is the previous one, the new one starts small
    bm::flushLog();
    EXPECT_EQ(session.readFile(bm::kPreviousLogFileName).value_or("").size(), ended.size());
    EXPECT_LT(session.readFile(bm::kLogFileName).value_or("").size(), 200u);
}

TEST_F(LogTest, AFailingSaveIsLoggedOnceWithItsReasonAndAgainWhenSavingWorks) {
    static bool failWrite = false;
    static bool failReplace = false;
    bm::fileReplaceSteps() =
        bm::FileReplaceSteps{[](const std::string& path, std::string_view bytes) {
                                 return !failWrite && bm::platformFileReplaceSteps().writeFlushed(path, bytes);
                             },
                             [](const std::string& source, const std::string& target) {
                                 return !failReplace && bm::platformFileReplaceSteps().replace(source, target);
                             },
                             bm::platformFileReplaceSteps().remove};
    failWrite = true;  // a full disk from the start
    session.start();
    session.runFor(5000);  // three periodic saves fail
    failWrite = false;
    session.runFor(2000);
    // The player makes the file read-only (the replace is refused, as for a player who may not
    // write it) and the business changes.
    ASSERT_EQ(::chmod(session.path("Brindlemoor.ini").c_str(), 0444), 0);
    failReplace = true;
    bm::business().supplies = 30;
    bm::business().valid = true;
    session.runFor(2000);
    const std::vector<std::string> lines = endAndRead();
    const std::vector<std::string> expected = {
        "No save file Brindlemoor.ini: starting with nothing owned",
        "Save failed: Brindlemoor.ini could not be written (full disk, or no access to the folder); the next save "
        "tries again",
        "Saved Brindlemoor.ini again, after 3 saves that failed or were skipped",
        "Save skipped: Brindlemoor.ini is read-only; nothing is saved until it is writable again",
    };
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), expected);
}

TEST_F(LogTest, TextRoutineOrTableMissingFromTheGameImage) {
    sim::buildGameImage(sim::GameImageLayout{1 << 16, false, false});
    session.start();
    session.runFrames(2);
    const std::vector<std::string> lines = endAndRead();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Game text routine not found in the game image: some texts show as '?'");
    EXPECT_EQ(lines[2], "Game text table not found in the game image: some texts show as '?'");
}

// A step that throws in the middle of a frame: the script carries on from state 0, and the log
// says what was caught and where.
TEST_F(LogTest, AFaultCaughtInAFrameIsLoggedWithTheStateItHappenedIn) {
    static sim::Handler original = nullptr;
    static bool fail = false;
    original = sim::replaceHandler(bm::native::PLAYER_PED_ID, [](sim::NativeCall& c) {
        if (fail) {
            fail = false;
            throw std::runtime_error("the game refused");
        }
        original(c);
    });
    session.writeFile("Brindlemoor.ini", "[Factory]\nValid=1\nID=0\n");
    session.start();
    session.runFrames(2);
    bm::runtime().scriptState = bm::state::kInside;
    fail = true;
    // Caught inside, the player is first walked out of the door (a blocking sequence of about 2 s).
    EXPECT_TRUE(session.runUntil([] { return bm::runtime().scriptState == bm::state::kOutside; }, 400));
    const std::vector<std::string> lines = endAndRead();
    sim::replaceHandler(bm::native::PLAYER_PED_ID, original);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Caught a fault in state 7, back to state 0: the game refused");
}

TEST(LogLines, MissionStartsAndEndsWithTheirResult) {
    sim::Session session;
    bm::startLog();
    bm::logMissionStart("Set-up");
    bm::logMissionEnd("Set-up", "failed");
    bm::flushLog();
    const std::vector<std::string> lines = bmtest::logMessages(session);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Mission started: Set-up");
    EXPECT_EQ(lines[2], "Mission ended: Set-up, failed");
}

TEST(LogLines, LongMessagesAreCutAndALogThatCannotBeWrittenIsSkipped) {
    sim::Session session;
    bm::startLog();
    const std::string longText(500, 'x');
    bm::logLine("%s", longText.c_str());
    bm::flushLog();
    const std::vector<std::string> lines = bmtest::logMessages(session);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string(bm::kLogMessageCapacity, 'x'));

    // The log's name taken by a directory: the lines go nowhere and nothing fails.
    std::filesystem::remove(session.path(bm::kLogFileName));
    std::filesystem::create_directory(session.path(bm::kLogFileName));
    bm::startLog();
    bm::logLine("into nothing");
    bm::flushLog();
    EXPECT_TRUE(std::filesystem::is_directory(session.path(bm::kLogFileName)));
}

TEST(LogLines, LinesBeyondTheQueueAreCountedInTheFile) {
    sim::Session session;
    bm::startLog();
    for (int i = 0; i < 2000; ++i) bm::logLine("line %d of a flood", i);
    bm::flushLog();
    // Either the writer kept up with every line, or it says how many it lost.
    const std::vector<std::string> lines = bmtest::logMessages(session);
    std::size_t logged = 0;
    unsigned dropped = 0;
    for (const std::string& line : lines) {
        unsigned n = 0;
        if (std::sscanf(line.c_str(), "(%u more lines were dropped here)", &n) == 1) {
            dropped += n;
        } else {
            ++logged;
        }
    }
    EXPECT_EQ(logged - 1 + dropped, 2000u);  // the banner besides
}

}  // namespace

namespace {

// A fault that comes back in every frame fills the log with a handful of lines, not one a frame.
TEST_F(LogTest, AFaultCaughtInEveryFrameIsLoggedOnceAndThenAtEachPowerOfTenRepeats) {
    static sim::Handler original = nullptr;
    original = sim::replaceHandler(bm::native::PLAYER_PED_ID,
                                   [](sim::NativeCall&) { throw std::runtime_error("the game refused"); });
    session.start();
    session.runFrames(250);
    const std::vector<std::string> lines = endAndRead();
    sim::replaceHandler(bm::native::PLAYER_PED_ID, original);
    const std::vector<std::string> faults(lines.begin() + 2, lines.end());
    EXPECT_EQ(faults, (std::vector<std::string>{"Caught a fault in state 0, back to state 0: the game refused",
                                                "The same fault again, 10 times since it was first caught",
                                                "The same fault again, 100 times since it was first caught"}));
}

}  // namespace
