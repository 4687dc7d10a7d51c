// Saving and loading the business through "Brindlemoor.ini": the file the game folder ends up
// with, the load rules, the periodic save of the main loop, and the atomic, write-only-on-change
// replacement of the file.
#include "business/business_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "business/atomic_file.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "host/log.h"
#include "host/script_state.h"
#include "sim_fixture.h"

namespace {

using bm::BusinessState;

// A bare relative name. The tests pass it to the session's helpers and also straight to
// `std::remove`, `::chmod`, `::symlink` and `::lstat`, so the process has to run with the
// session's folder as its working directory.
const char* const kFile = "Brindlemoor.ini";

// The file a player who never bought anything gets.
const std::string kNotOwned =
    "[factory]\r\nvalid=0\r\nid=-1\r\nsupply=0\r\nfirsttime=0\r\ndisablemusic=0\r\nequipmentupgrade=0\r\n"
    "personalupgrade=0\r\nsecurityupgrade=0\r\ntotalresupplysuccess=0\r\ntotalresupplyfailed=0\r\n"
    "totalearnings=0\r\ntotalsellslossantos=0\r\ntotalfailslossantos=0\r\ntotalsellsblainecountry=0\r\n"
    "totalfailsblainecountry=0\r\nproductioncnraided=0\r\nproductioncnsupplies=0\r\nproductioncncapacity=0\r\n"
    "productvl=0\r\nproducing=0";

// Counts the file writes and replacements the save performs, and can make either fail.
struct FileSteps {
    // All of this state is static because the save calls the steps as plain functions, with no
    // object to carry it. It therefore outlives a test, and `install()` has to clear it before the
    // counts mean anything.
    static inline int writes = 0;
    static inline int replaces = 0;
    // The two failure switches stay on until they are cleared, so a test can fail one save and let
    // the next one through by resetting them in between.
    static inline bool failWrite = false;
    static inline bool failReplace = false;
    // Holds the game time of each write attempt, failed ones included. The gaps between entries
    // are what the periodic-save test measures.
    static inline std::vector<std::int32_t> writeTimes;

    // Counts the attempt before deciding its outcome, so a write made to fail still shows up in
    // `writes` and `writeTimes`.
    static bool write(const std::string& path, std::string_view bytes) {
        ++writes;
        writeTimes.push_back(sim::gameTime());
        if (failWrite) {
            // A full disk: half the bytes reach the temporary file, then the write fails.
            bm::platformFileReplaceSteps().writeFlushed(path, bytes.substr(0, bytes.size() / 2));
            // By now a half-written temporary file really lies in the folder. The save has to
            // clear it away itself, which the tests check by listing the folder.
            return false;
        }
        return bm::platformFileReplaceSteps().writeFlushed(path, bytes);
    }
    static bool replace(const std::string& source, const std::string& target) {
        ++replaces;
        // Fails without touching either file: the temporary file is complete and the old target is
        // still in place. `replaces` has already gone up, so a refused replacement counts as one.
        if (failReplace) return false;
        return bm::platformFileReplaceSteps().replace(source, target);
    }
    // Puts the counting steps in place of the platform's and starts all counts and switches
    // afresh. A test may call it again midway to begin a new count.
    static void install() {
        writes = replaces = 0;
        failWrite = failReplace = false;
        writeTimes.clear();
        // The step that removes a file stays the platform's own, so a temporary file left by a
        // failed save can really be deleted and a test that looks for leftovers means something.
        bm::fileReplaceSteps() = bm::FileReplaceSteps{write, replace, bm::platformFileReplaceSteps().remove};
    }
};

// A save handed to the writer, and the writer done with it.
void saveNow() {
    bm::saveBusiness();
    // The file may be written on another thread. Without this wait the checks after a save would
    // race it, reading the old file or counts that are still to change.
    bm::waitForSaves();
}

// The files the session's directory holds besides the session's log.
std::vector<std::string> savedFiles(const sim::Session& s) {
    std::vector<std::string> names = s.files();
    // The session's log shares the folder, so it is taken out by name; what remains should be the
    // save file and whatever a test put there. If there is no log, nothing is erased.
    std::erase(names, std::string(bm::kLogFileName));
    return names;
}

// Tells a file left alone from one replaced by an equal copy: a rename over the name brings
// another inode with it, even when the bytes match. It answers 0 when `stat` fails, so two missing
// files would compare equal, and the tests that use it also check the content.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class BusinessSaveTest : public SimTest {
protected:
    // Runs before each test of the fixture, so neither counts nor failure switches from the test
    // before carry over.
    void SetUp() override { FileSteps::install(); }
    // Loads `bytes` as the save file, as start-up does.
    void load(const std::string& bytes) {
        session.writeFile(kFile, bytes);
        // Clears the record between writing the file and loading it. Otherwise a key the file
        // lacks, or one whose value is ignored, could show what an earlier case had loaded instead
        // of the start-up default.
        bm::resetBusinessState();
        bm::loadBusiness();
    }
};

TEST_F(BusinessSaveTest, AFirstStartWritesTheNotOwnedFileFromScratchAfterMoreThan1500Ms) {
    session.start();
    // 1400 ms stays below the 1500 ms a save has to wait, so no file may exist yet.
    session.runFor(1400);
    EXPECT_FALSE(session.readFile(kFile));
    ASSERT_TRUE(session.runUntil([&] { return session.readFile(kFile).has_value(); }, 20));
    EXPECT_EQ(session.readFile(kFile), kNotOwned);
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});

    // The same bytes every 1.5 s afterwards: nothing is written again, the file stays the same file.
    const ino_t inode = inodeOf(session.path(kFile));
    // With a save at most 1516 ms after the one before, 15000 ms holds at least nine more rounds
    // (9 x 1516 = 13644). The single write counted below is therefore the one that created the
    // file.
    session.runFor(15000);
    EXPECT_EQ(FileSteps::writes, 1);
    EXPECT_EQ(FileSteps::replaces, 1);
    EXPECT_EQ(inodeOf(session.path(kFile)), inode);
    EXPECT_EQ(session.readFile(kFile), kNotOwned);
}

// Measures the time between writes on the game clock, from the start of the save timer to the
// first write and then from write to write.
TEST_F(BusinessSaveTest, TheMainLoopSavesInEveryFrameThatFindsMoreThan1500MsSinceTheLastSave) {
    session.start();
    session.runFrames(1);
    // Read after one frame, once the main loop has set its timer. It is the point from which the
    // first gap is counted.
    const std::int32_t started = bm::runtime().saveTimer.start;
    // A save with unchanged values writes nothing and would leave no entry in `writeTimes`.
    // Raising the earnings in each frame makes every round visible as a write.
    sim::setFrameHook([] { ++bm::business().totalEarnings; });  // a change for every save to write
    session.runFor(15500);
    // The hook has to go before the final comparison: while it runs, the earnings in memory move
    // on after the save and no longer match the number in the file.
    sim::setFrameHook(nullptr);
    // Ten is the only count that fits: ten gaps of at most 1516 ms end by 15160 ms, within the
    // 15500 ms run, while eleven gaps of at least 1501 ms would need 16511 ms.
    ASSERT_EQ(FileSteps::writeTimes.size(), 10u);
    std::int32_t last = started;
    for (std::int32_t t : FileSteps::writeTimes) {
        // The limit is strict: a frame that finds exactly 1500 ms does not save yet. The next one
        // does, so a save comes at most one 16 ms frame late.
        EXPECT_GT(t - last, 1500);
        EXPECT_LE(t - last, 1500 + 16);
        last = t;
    }
    // 1600 ms is longer than the longest gap of 1516 ms, so one save is sure to fall within it.
    // Other tests use the same figure for the same reason.
    session.runFor(1600);  // one more save, with the final count
    EXPECT_NE(session.readFile(kFile)->find("\r\ntotalearnings=" + std::to_string(bm::business().totalEarnings)),
              std::string::npos);
}

TEST_F(BusinessSaveTest, TwentyKeysAreWrittenInOrderAndEveryFieldComesBack) {
    // This test does not start a session's script, so it builds the sites itself. The file stores
    // only the site's number, and the price checked after the load has to come from these sites.
    bm::buildWarehouseSites();
    // Two passes give each flag both values. Within a pass, neighbouring flags mostly differ, so
    // two flags swapped in the file or in the load would show.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped flags" : "flags");
        // Both passes begin with an empty file, so the expected text depends on the values alone
        // and not on lines the first pass left behind.
        session.writeFile(kFile, "");
        BusinessState& s = bm::business();
        // Replaces the whole record first, so no field keeps a value from the pass before. The
        // second argument ends up as `firstTime`, true in the first pass and false in the second.
        s = bm::makeBusinessState(3, !flip);
        s.supplies = 77;
        s.disableMusic = flip;
        s.equipmentUpgrade = !flip;
        s.personalUpgrade = flip;
        s.securityUpgrade = !flip;
        s.producing = flip;
        // The counters all get different numbers, so a value written under a neighbour's key
        // cannot go unnoticed.
        s.totalResupplySuccess = 11;
        s.totalResupplyFailed = 12;
        s.totalEarnings = 1305000;
        s.totalSellsLosSantos = 14;
        s.totalFailsLosSantos = 15;
        s.totalSellsBlaineCountry = 16;
        // A negative counter shows that saving and loading treat the range differently: the file
        // gets -17 as it stands, and only the load holds it at 0.
        s.totalFailsBlaineCountry = -17;
        s.productionCNRaided = 21;
        s.productionCNSupplies = 22;
        s.productionCNCapacity = std::numeric_limits<std::int32_t>::max();
        s.product = 99;
        // Has to be a copy. `s` refers to the live record, which the reset below clears, and
        // comparing against it would compare the loaded values with themselves.
        const BusinessState saved = s;
        saveNow();
        // `a` is the text of the flags set to `!flip` and `b` that of the flags set to `flip`, so
        // in the first pass `firsttime` is 1 and `disablemusic` is 0.
        const std::string a = flip ? "0" : "1", b = flip ? "1" : "0";
        EXPECT_EQ(session.readFile(kFile),
                  "[factory]\r\nvalid=1\r\nid=3\r\nsupply=77\r\nfirsttime=" + a + "\r\ndisablemusic=" + b +
                      "\r\nequipmentupgrade=" + a + "\r\npersonalupgrade=" + b + "\r\nsecurityupgrade=" + a +
                      "\r\ntotalresupplysuccess=11\r\ntotalresupplyfailed=12\r\ntotalearnings=1305000\r\n"
                      "totalsellslossantos=14\r\ntotalfailslossantos=15\r\ntotalsellsblainecountry=16\r\n"
                      "totalfailsblainecountry=-17\r\nproductioncnraided=21\r\nproductioncnsupplies=22\r\n"
                      "productioncncapacity=2147483647\r\nproductvl=99\r\nproducing=" +
                      b);

        // Wipes the live record, so that the values checked next can only have come from the file.
        bm::resetBusinessState();
        bm::loadBusiness();
        const BusinessState& l = bm::business();
        EXPECT_TRUE(l.valid);
        EXPECT_EQ(l.siteId, 3);
        EXPECT_EQ(l.site.price, 1400000);
        EXPECT_EQ(l.supplies, 77);
        EXPECT_EQ(l.firstTime, saved.firstTime);
        EXPECT_EQ(l.disableMusic, saved.disableMusic);
        EXPECT_EQ(l.equipmentUpgrade, saved.equipmentUpgrade);
        EXPECT_EQ(l.personalUpgrade, saved.personalUpgrade);
        EXPECT_EQ(l.securityUpgrade, saved.securityUpgrade);
        EXPECT_EQ(l.producing, saved.producing);
        EXPECT_EQ(l.totalResupplySuccess, 11);
        EXPECT_EQ(l.totalResupplyFailed, 12);
        EXPECT_EQ(l.totalEarnings, 1305000);
        EXPECT_EQ(l.totalSellsLosSantos, 14);
        EXPECT_EQ(l.totalFailsLosSantos, 15);
        EXPECT_EQ(l.totalSellsBlaineCountry, 16);
        EXPECT_EQ(l.totalFailsBlaineCountry, 0);  // saved as it was, held at 0 when it comes back
        EXPECT_EQ(l.productionCNRaided, 21);
        EXPECT_EQ(l.productionCNSupplies, 22);
        EXPECT_EQ(l.productionCNCapacity, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(l.product, 99);
        EXPECT_EQ(l.productionTimer.start, session.time());  // a loaded record restarts production
    }
}

TEST_F(BusinessSaveTest, LoadRulesForCapsCaseDecimalsMissingKeysGarbageAndOverflow) {
    bm::buildWarehouseSites();
    // Each case is a whole file and a check on the record it loads into. The checks name only the
    // fields the case is about.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const BusinessState&)> check;
    };
    // The shortest file that counts as an owned business. Cases add their own lines to it, and
    // since a later duplicate wins they can also override what it sets.
    const std::string owned = "[Factory]\r\nValid=1\r\nID=1\r\n";
    const std::vector<Case> cases = {
        {"Valid=0 loads nothing else", "[Factory]\r\nValid=0\r\nID=2\r\nSupply=50\r\nProducing=1",
         [](const BusinessState& s) {
             EXPECT_FALSE(s.valid);
             EXPECT_EQ(s.siteId, -1);
             // The file says `Supply=50`, but with `Valid=0` the load stops there and the number
             // never reaches the record.
             EXPECT_EQ(s.supplies, 0);
             EXPECT_FALSE(s.producing);
         }},
        {"Supply=250 is capped", owned + "Supply=250\r\nProductVL=101",
         [](const BusinessState& s) {
             // Both figures end at the upper bound of 100, whether far above it (250) or just one
             // over (101).
             EXPECT_EQ(s.supplies, 100);
             EXPECT_EQ(s.product, 100);
         }},
        {"Supply=-5 is held to 0", owned + "Supply=-5\r\nProductVL=-1",
         [](const BusinessState& s) {
             EXPECT_EQ(s.supplies, 0);
             EXPECT_EQ(s.product, 0);
         }},
        {"ID=9 owns site 0", "[Factory]\r\nValid=1\r\nID=9",
         [](const BusinessState& s) {
             EXPECT_TRUE(s.valid);
             // 9 is not the number of a site. The business is still owned and falls back to site
             // 0, with that site's price.
             EXPECT_EQ(s.siteId, 0);
             EXPECT_EQ(s.site.price, 1305000);
         }},
        {"VALID upper case", "[FACTORY]\r\nVALID=1\r\nid=2\r\nSUPPLY=3",
         [](const BusinessState& s) {
             EXPECT_TRUE(s.valid);
             EXPECT_EQ(s.siteId, 2);
             EXPECT_EQ(s.supplies, 3);
         }},
        {"valid lower case", "[factory]\r\nvalid=1\r\nid=2", [](const BusinessState& s) { EXPECT_TRUE(s.valid); }},
        {"5.9 reads as 5", owned + "Supply=5.9\r\nTotalEarnings= +12x\r\nValid=7",
         [](const BusinessState& s) {
             // The case ends in `Valid=7`, a later duplicate of the prefix's `Valid=1`. A value
             // other than 0 counts as owned.
             EXPECT_TRUE(s.valid);
             // The number is cut at the point, not rounded up to 6. In ` +12x` the space and the
             // plus sign are passed over and reading stops at the x, which leaves 12.
             EXPECT_EQ(s.supplies, 5);
             EXPECT_EQ(s.totalEarnings, 12);
         }},
        {"a missing key keeps its default", owned + "Producing=1",
         [](const BusinessState& s) {
             EXPECT_EQ(s.siteId, 1);
             EXPECT_EQ(s.supplies, 0);
             EXPECT_TRUE(s.producing);
         }},
        {"garbage keeps the value", "[Factory]\r\nValid=1\r\nID=x1\r\nSupply=abc\r\nProductVL=\r\nProducing=-",
         [](const BusinessState& s) {
             EXPECT_TRUE(s.valid);
             EXPECT_EQ(s.siteId, 0);  // no ID read: the start-up -1 selects site 0
             EXPECT_EQ(s.supplies, 0);
             EXPECT_EQ(s.product, 0);
             EXPECT_FALSE(s.producing);
         }},
        {"a number that does not fit keeps the value",
         owned + "TotalEarnings=2147483648\r\nTotalResupplySuccess=-2147483649\r\n"
                 "TotalResupplyFailed=99999999999999999999999\r\nTotalSellsLosSantos=-2147483648\r\n"
                 "TotalFailsLosSantos=2147483647\r\nSupply=00000000000000000000042",
         [](const BusinessState& s) {
             // 2147483648 is one more than a 32-bit signed number can hold. It is neither wrapped
             // round to a negative number nor cut to the maximum: the key is ignored and the
             // start-up 0 stays.
             EXPECT_EQ(s.totalEarnings, 0);
             EXPECT_EQ(s.totalResupplySuccess, 0);
             EXPECT_EQ(s.totalResupplyFailed, 0);
             EXPECT_EQ(s.totalSellsLosSantos, 0);  // fits, but a counter below 0 is held at 0
             EXPECT_EQ(s.totalFailsLosSantos, std::numeric_limits<std::int32_t>::max());
             // Twenty-three digits, yet the value is only 42. What counts as too large is the
             // number, not the length of its text.
             EXPECT_EQ(s.supplies, 42);
         }},
        {"Valid that does not fit stays not owned", "[Factory]\r\nValid=4294967296\r\nID=1",
         [](const BusinessState& s) { EXPECT_FALSE(s.valid); }},
        {"no Valid key", "[Factory]\r\nID=1\r\nSupply=5", [](const BusinessState& s) { EXPECT_FALSE(s.valid); }},
        {"keys in another section", "[Other]\r\nValid=1\r\nID=1",
         [](const BusinessState& s) { EXPECT_FALSE(s.valid); }},
        {"keys before any section", "Valid=1\r\nID=1\r\n", [](const BusinessState& s) { EXPECT_FALSE(s.valid); }},
        {"binary damage", std::string("\x7F\x45\x4C\x46\0\0\xFF\xFE=\x01[\n]]\x00Valid=1", 20),
         [](const BusinessState& s) { EXPECT_FALSE(s.valid); }},
        {"a later duplicate wins", owned + "Supply=10\r\n[factory]\r\nsupply=20",
         [](const BusinessState& s) { EXPECT_EQ(s.supplies, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `load` resets the record each time, so the cases do not depend on the order they stand
        // in.
        load(c.file);
        c.check(bm::business());
    }
    // No file, or one that cannot be read, keeps the start-up record.
    std::remove(kFile);
    // The record still holds what the last case loaded, an owned business. Without this reset the
    // check for a missing file would find that instead of the start-up values.
    bm::resetBusinessState();
    bm::loadBusiness();
    EXPECT_FALSE(bm::business().valid);
    EXPECT_EQ(bm::business().siteId, -1);
}

// Every form a hand-edited value may take, and what it reads as.
TEST(SavedNumberTest, EachFormOfAValueReadsAsDocumented) {
    using bm::SavedForm;
    const struct {
        const char* text;
        // Empty for the forms `TooLarge` and `NotANumber`. A value with trailing text still has
        // its number: `1.5e6` gives 1, not 1500000, and `0x` gives 0, because the 0 is read and
        // the x is taken as text after it.
        std::optional<std::int32_t> value;
        // Says how the text departs from a plain whole number, which the value alone cannot tell:
        // `+7` and `007` both read as 7 but are `Unusual`. `5.` is `TrailingText` and not
        // `Fraction`, as no digit follows the point.
        SavedForm form;
    } cases[] = {
        {"30", 30, SavedForm::Plain},
        {"-1", -1, SavedForm::Plain},
        {" 12 ", 12, SavedForm::Plain},
        {"+7", 7, SavedForm::Unusual},
        {"007", 7, SavedForm::Unusual},
        {"-0", 0, SavedForm::Unusual},
        {"30.5", 30, SavedForm::Fraction},
        {"-5.9", -5, SavedForm::Fraction},
        {"5.", 5, SavedForm::TrailingText},
        {"30abc", 30, SavedForm::TrailingText},
        {"1.5e6", 1, SavedForm::TrailingText},
        {"0x20", 32, SavedForm::Hexadecimal},
        {"-0X1f", -31, SavedForm::Hexadecimal},
        {"0x7FFFFFFF", 2147483647, SavedForm::Hexadecimal},
        {"0x", 0, SavedForm::TrailingText},
        {"0xg", 0, SavedForm::TrailingText},
        {"0xFFFFFFFF", std::nullopt, SavedForm::TooLarge},
        {"2147483648", std::nullopt, SavedForm::TooLarge},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), SavedForm::Plain},
        {"-2147483649", std::nullopt, SavedForm::TooLarge},
        {"", std::nullopt, SavedForm::NotANumber},
        {"x1", std::nullopt, SavedForm::NotANumber},
        {"-", std::nullopt, SavedForm::NotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bm::SavedNumber n = bm::readSavedNumber(c.text);
        // The number and its form are checked separately, so a wrong form shows even when the
        // number is right, as it would for `30.5` and `30abc`, which both read as 30.
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.form, c.form);
    }
}

// Product and supplies from the file are held to the bounds production keeps, the correction
// logged once at start-up; whatever the file held, a sale is never worth less than nothing.
struct HeldFigure {
    const char* name;
    // Goes into the file as it stands, for the supplies and the product alike, and is searched for
    // again in the log.
    const char* text;
    std::int32_t held;
    // Whether a log line is expected. False for 0 and 100, which lie on the bounds and are kept as
    // they are.
    bool corrected;
};
// GoogleTest finds this by argument lookup and prints the value's text when a case fails, instead
// of the raw bytes of the struct.
void PrintTo(const HeldFigure& c, std::ostream* os) { *os << c.text; }

// Joins the session of `SimTest` with a parameter, so each figure runs in a test and a session of
// its own.
class HeldFigureTest : public SimTest, public ::testing::WithParamInterface<HeldFigure> {};

TEST_P(HeldFigureTest, ProductAndSuppliesFromTheFileAreHeldToZeroToOneHundred) {
    const HeldFigure& c = GetParam();
    session.writeFile(bm::kSaveFileName,
                      std::string("[Factory]\r\nValid=1\r\nID=3\r\nProductVL=") + c.text + "\r\nSupply=" + c.text);
    session.start();
    // Enough for the start-up load and far from the first periodic save, so the record and the log
    // show what the load alone did.
    session.runFrames(2);
    const BusinessState& s = bm::business();
    EXPECT_EQ(s.product, c.held);
    EXPECT_EQ(s.supplies, c.held);
    // Each value held is named once, with what was made of it.
    const std::vector<std::string> lines = bmtest::logMessages(session);
    for (const char* key : {"Supply=", "ProductVL="}) {
        // The trailing ` is` closes the number, so the search for `ProductVL=-1 is` cannot match a
        // line about a longer number that begins the same way.
        const std::string named = std::string(key) + c.text + " is";
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string& m) {
            return m.find(named) != std::string::npos &&
                   m.find(c.held == 0 ? "read as 0" : "read as 100") != std::string::npos;
        });
        // Two things would fail here: a missing line and a repeated one. For a figure within the
        // bounds no such line may appear at all.
        EXPECT_EQ(count, c.corrected ? 1 : 0) << key;
    }
    for (std::int32_t region : {-1, 0, 1}) EXPECT_GE(s.saleValue(region), 0);
    // A product below 0 set by any other way is worth nothing either.
    bm::business().product = -40;
    // The load can no longer bring in a negative product, so this one is set directly on the
    // record. It shows that `saleValue` has a floor of its own and does not rely on the load.
    EXPECT_EQ(bm::business().saleValue(1), 0);
}

// Takes both sides of each bound (-1 and 0, 100 and 101) and the two ends of the 32-bit range. The
// names become part of the test names, where GoogleTest does not accept a minus sign, hence
// `Minus40`.
INSTANTIATE_TEST_SUITE_P(Values, HeldFigureTest,
                         ::testing::Values(HeldFigure{"Lowest", "-2147483648", 0, true},
                                           HeldFigure{"Minus40", "-40", 0, true}, HeldFigure{"Minus1", "-1", 0, true},
                                           HeldFigure{"Zero", "0", 0, false}, HeldFigure{"Full", "100", 100, false},
                                           HeldFigure{"Over", "101", 100, true},
                                           HeldFigure{"Highest", "2147483647", 100, true}),
                         [](const ::testing::TestParamInfo<HeldFigure>& info) { return info.param.name; });

TEST_F(BusinessSaveTest, AfterValidZeroTheSaveWritesEveryKeyAtItsDefaultKeepsCommentsAndDropsOtherKeys) {
    session.writeFile(kFile,
                      "; my notes\r\n[Factory]\r\nValid=0\r\nID=2\r\n;x\r\nSupply = 50\r\nNotes=x\r\n"
                      "[Other]\r\nA=1");
    session.start();
    session.runFor(1600);
    // Shows how the merge treats each kind of line. Known keys keep their spelling and spacing
    // (`Supply = 50` becomes `Supply = 0`), missing ones follow in lower case in the saved order,
    // and comments stay. `Notes` and the whole `[Other]` section go. `ID` turns from 2 to -1
    // because an unowned file loads nothing but that fact.
    EXPECT_EQ(session.readFile(kFile),
              "; my notes\r\n[Factory]\r\nValid=0\r\nID=-1\r\n;x\r\nSupply = 0\r\nfirsttime=0\r\ndisablemusic=0\r\n"
              "equipmentupgrade=0\r\npersonalupgrade=0\r\nsecurityupgrade=0\r\ntotalresupplysuccess=0\r\n"
              "totalresupplyfailed=0\r\ntotalearnings=0\r\ntotalsellslossantos=0\r\ntotalfailslossantos=0\r\n"
              "totalsellsblainecountry=0\r\ntotalfailsblainecountry=0\r\nproductioncnraided=0\r\n"
              "productioncnsupplies=0\r\nproductioncncapacity=0\r\nproductvl=0\r\nproducing=0");
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
}

TEST_F(BusinessSaveTest, AnUnchangedFileIsNeverRewrittenAndAChangeIsWrittenOnce) {
    const std::string owned =
        "; Brindlemoor\r\n[Factory]\r\nValid = 1\r\nID = 2\r\nSupply = 40\r\nFirstTime = 0\r\nDisableMusic = 1\r\n"
        "EquipmentUpgrade = 0\r\nPersonalUpgrade = 0\r\nSecurityUpgrade = 0\r\nTotalResupplySuccess = 3\r\n"
        "TotalResupplyFailed = 0\r\nTotalEarnings = 0\r\nTotalSellsLosSantos = 0\r\nTotalFailsLosSantos = 0\r\n"
        "TotalSellsBlaineCountry = 0\r\nTotalFailsBlaineCountry = 0\r\nProductionCNRaided = 0\r\n"
        "ProductionCNSupplies = 0\r\nProductionCNCapacity = 0\r\nProductVL = 10\r\nProducing = 0\r\n";
    session.writeFile(kFile, owned);
    // Taken before the session starts, so a replacement during start-up would be noticed as well.
    const ino_t inode = inodeOf(session.path(kFile));
    session.start();
    session.runFor(10000);
    EXPECT_TRUE(bm::business().valid);
    EXPECT_TRUE(bm::business().disableMusic);
    // The file already holds all twenty keys with the loaded values, so merging them gives back
    // the same bytes. At least six save rounds fit in the 10000 ms, and none may write.
    EXPECT_EQ(FileSteps::writes, 0);
    EXPECT_EQ(FileSteps::replaces, 0);
    EXPECT_EQ(inodeOf(session.path(kFile)), inode);
    EXPECT_EQ(session.readFile(kFile), owned);

    bm::business().supplies = 100;
    session.runFor(1600);
    EXPECT_EQ(FileSteps::writes, 1);
    EXPECT_EQ(FileSteps::replaces, 1);
    std::string expected = owned;
    // `Supply = 40` is 11 characters long. Only those are exchanged, for a text one character
    // longer, so the comparison also demands that all other bytes stay as they were.
    expected.replace(expected.find("Supply = 40"), 11, "Supply = 100");
    EXPECT_EQ(session.readFile(kFile), expected);
    // At least three more rounds (3 x 1516 = 4548 ms). The count must stay at 1, so the changed
    // value is not written again once it is on disk.
    session.runFor(6000);
    EXPECT_EQ(FileSteps::writes, 1);
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
}

TEST_F(BusinessSaveTest, AFailedWriteOrReplaceLeavesTheOldFileExactlyAsItWasAndNoTemporaryFile) {
    const std::string old = "[Factory]\r\nValid=1\r\nID=0\r\nSupply=9";
    for (bool failWrite : {true, false}) {
        for (bool existing : {true, false}) {
            SCOPED_TRACE(std::string(failWrite ? "write fails" : "replace fails") +
                         (existing ? ", file present" : ", no file"));
            // Clears what the pass before saved. With no file there the call merely fails, which
            // is of no concern here.
            std::remove(kFile);
            if (existing) session.writeFile(kFile, old);
            // Starts the counts again for each of the four combinations, since the checks below
            // expect the numbers of a single save.
            FileSteps::install();
            FileSteps::failWrite = failWrite;
            // Exactly one step fails in each pass, so the result can be laid to that step.
            FileSteps::failReplace = !failWrite;
            bm::business().supplies = 55;
            saveNow();
            EXPECT_EQ(FileSteps::writes, 1);
            // A failed write has to end the save before the replacement. Going on would put the
            // half-written file in the old one's place.
            EXPECT_EQ(FileSteps::replaces, failWrite ? 0 : 1);
            if (existing) {
                EXPECT_EQ(session.readFile(kFile), old);
                EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
            } else {
                // With no file before, a failed save must not create one, whole or half.
                EXPECT_TRUE(savedFiles(session).empty());
            }
            // The next save, once the disk is well again, goes through.
            FileSteps::failWrite = FileSteps::failReplace = false;
            // The values have not changed since the failed save. This one writes only if the
            // failure was not taken for a finished save.
            saveNow();
            // Leaves off the first letter because the key is `Supply` when merged into the old
            // file and `supply` in a file written from scratch.
            EXPECT_NE(session.readFile(kFile).value_or("").find("upply=55"), std::string::npos);
            EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
        }
    }
}

TEST_F(BusinessSaveTest, ASaveFileLinkedIntoTheFolderStaysALinkAndTheLinkedFileIsSaved) {
    ASSERT_EQ(::mkdir("kept", 0755), 0);
    session.writeFile("kept/mine.ini", "[Factory]\r\nValid=1\r\nID=0\r\nSupply=9");
    // The target of a relative link is resolved from the folder the link lies in, so the link
    // leads to `mine.ini` inside `kept`.
    ASSERT_EQ(::symlink("kept/mine.ini", kFile), 0);
    bm::business().supplies = 55;
    saveNow();

    struct stat link {};
    // `lstat` looks at the link itself, where `stat` would follow it. Had the save renamed its
    // temporary file over the link, an ordinary file would stand here.
    ASSERT_EQ(::lstat(kFile, &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_NE(session.readFile("kept/mine.ini").value_or("").find("Supply=55"), std::string::npos);
    EXPECT_EQ(savedFiles(session), (std::vector<std::string>{kFile, "kept"}));
    // The linked file is still saved by way of a temporary file and one replacement, not written
    // over in place.
    EXPECT_EQ(FileSteps::replaces, 1);
    std::vector<std::string> kept;
    // Looks in the linked file's own folder too, as a leftover temporary file there would not
    // appear in the session's folder.
    for (const auto& entry : std::filesystem::directory_iterator("kept"))
        kept.push_back(entry.path().filename().string());
    EXPECT_EQ(kept, std::vector<std::string>{"mine.ini"});
}

// Runs `play` in a forked child as a player without rights to others' files (an unprivileged user
// when the suite runs as root) and answers the child's exit status: `play`'s answer, 2 when the
// rights could not be dropped, -1 when the child did not run or end normally.
template <typename Play>
int exitStatusAsUnprivilegedPlayer(Play play) {
    // The child works on a copy of the parent's memory: it sees the record as the test set it, and
    // nothing it changes comes back. A failed `EXPECT` in it would not fail the parent's test
    // either, so `play` has to report through its number or through the files.
    const pid_t child = ::fork();
    if (child == -1) return -1;
    if (child == 0) {
        // The group has to change first, because a process that has given up root may no longer
        // change it. `_exit` ends the child on the spot; returning would have it run the rest of
        // the tests a second time, and `exit` would flush the parent's buffered output again.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(play());
    }
    int status = 0;
    // A child killed by a signal has no exit status, so a crash inside `play` becomes -1 and
    // cannot pass for the 0 the tests expect.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    // Only the low eight bits of a status come through, and 2 already has a meaning here. The
    // callers keep to 0, 3 and 4.
    return WEXITSTATUS(status);
}

TEST_F(BusinessSaveTest, AReadOnlySaveFileIsLeftAloneByWhoCannotWriteItAndKeepsItsModeOtherwise) {
    const std::string old = "[Factory]\r\nValid=1\r\nID=0\r\nSupply=9";
    session.writeFile(kFile, old);
    ASSERT_EQ(::chmod(kFile, 0444), 0);
    // Set before the fork, so the child's copy of the record has the 55 it then tries to save.
    bm::business().supplies = 55;

    // A player who may not write the file: the save is skipped and leaves nothing behind. When the
    // suite runs as root, a child process drops to an unprivileged user to play that player.
    const std::string dir = session.path("");
    // Opens the folder to everyone, so that the file's own mode is the only thing in the child's
    // way. In a closed folder the save would fail for want of a temporary file and prove nothing
    // about read-only files.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(exitStatusAsUnprivilegedPlayer([] {
                  // Takes the counting steps out again, so the child saves with the platform's
                  // own.
                  bm::resetFileReplaceSteps();
                  bm::writeSavedValues(bm::savedValuesOf(bm::business()));  // no writer thread in a forked child
                  // Answers 0 whatever the save did. Its result is judged by the parent from the
                  // file and the folder.
                  return 0;
              }),
              0);
    EXPECT_EQ(session.readFile(kFile), old);
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});

    // One who may write it (root, or after the player made it writable again) gets the new bytes,
    // and a read-only file stays read-only.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(kFile, 0644), 0);
    }
    struct stat before {};
    // Read after the possible `chmod` above, so the mode to be kept is 0444 for root and 0644 for
    // another user.
    ASSERT_EQ(::stat(kFile, &before), 0);
    saveNow();
    EXPECT_NE(session.readFile(kFile).value_or("").find("Supply=55"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(kFile, &after), 0);
    // The mask leaves the permission bits and drops the file type. A replacement brings a new
    // file, which has the old mode only if the save carries it over.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
}

// A save file that cannot be read at start (another program holds it, or its rights keep the player
// out) holds a business the plug-in does not know: no save of that session merges "nothing owned"
// into it, also once it can be read again. When the suite runs as root, a child process drops to an
// unprivileged user to play that player.
TEST_F(BusinessSaveTest, ASaveFileUnreadableAtStartIsNotSavedOverOnceReadable) {
    const std::string old = "[Factory]\r\nValid=1\r\nID=2\r\nSupply=40\r\nProductVL=30";
    session.writeFile(kFile, old);
    const std::string dir = session.path("");
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    if (::geteuid() == 0) {
        // Only a file's owner or root may change its mode. The child gives up root, so it has to
        // own the file to make it readable again later.
        ASSERT_EQ(::chown(kFile, 65534, 65534), 0);
    }
    // Mode 0000 keeps even the owner from opening the file, but not root, which is why the load
    // has to happen in the child.
    ASSERT_EQ(::chmod(kFile, 0000), 0);
    ASSERT_EQ(exitStatusAsUnprivilegedPlayer([] {
                  bm::resetBusinessState();
                  bm::loadBusiness();
                  // Guards the setting of the test: a valid business here means the file could be
                  // read after all. The distinct numbers 3 and 4 tell the parent which step went
                  // wrong.
                  if (bm::business().valid) return 3;
                  if (::chmod(kFile, 0644) != 0) return 4;  // readable again
                  bm::resetFileReplaceSteps();
                  // The record says nothing is owned, and the file can now be read and replaced.
                  // Only the memory of the failed load keeps this save from merging `Valid=0` into
                  // it.
                  bm::writeSavedValues(bm::savedValuesOf(bm::business()));  // no writer thread in a forked child
                  return 0;
              }),
              0);
    EXPECT_EQ(session.readFile(kFile), old);
    EXPECT_EQ(savedFiles(session), std::vector<std::string>{kFile});
}

// Text as a text editor stores it in UTF-16, with its byte-order mark (or without, as some tools
// write it).
std::string utf16(const std::string& text, bool bigEndian, bool mark = true) {
    // The mark is the same character in both orders: FE FF when the high byte comes first, FF FE
    // when the low one does.
    std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        // Sets a zero byte before or after each character, which is UTF-16 for the plain ASCII
        // text passed in here: `[` becomes 5B 00 in little endian and 00 5B in big endian.
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The not-owned file after the save, as a merge leaves it from an owned file's lines.
const std::string kOwnedRest =
    "firsttime=0\r\ndisablemusic=0\r\nequipmentupgrade=0\r\npersonalupgrade=0\r\nsecurityupgrade=0\r\n"
    "totalresupplysuccess=0\r\ntotalresupplyfailed=0\r\ntotalearnings=0\r\ntotalsellslossantos=0\r\n"
    "totalfailslossantos=0\r\ntotalsellsblainecountry=0\r\ntotalfailsblainecountry=0\r\nproductioncnraided=0\r\n"
    "productioncnsupplies=0\r\nproductioncncapacity=0\r\n";

// A damaged or oddly written save file: the session never ends over it, loads what can be read,
// says in the log what it made of it, and the first save writes the business over it only once
// whatever could not be read is kept beside it.
TEST(BusinessSaveDamageTest, DamagedFilesAreReadWhereTheyCanBeAndNeverReplacedWithoutACopy) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        Files before;  // Brindlemoor.ini and anything beside it
        // Runs two frames after the start, before the first periodic save, so it sees what the
        // load made of the file.
        std::function<void(const BusinessState&)> loaded;
        std::vector<std::string> logged;  // each exactly once
        Files after;                      // every file but the log, in name order
    };
    // The not-owned file from `supply=0` on; the 2 skips the line end found before it. It serves
    // the case whose file already has `Valid` and `ID` lines, where the merge adds only the
    // remaining keys.
    const std::string notOwnedTail = kNotOwned.substr(kNotOwned.find("\r\nsupply=0") + 2);
    const std::string ownedFile = "[Factory]\r\nValid=1\r\nID=2\r\nSupply=40\r\nProductVL=30";
    // The five lines of `ownedFile` keep their place and spelling, and the missing keys follow.
    // `kOwnedRest` stops before `productvl` because that key is already there, so `producing` is
    // added by hand.
    const std::string ownedAfter =
        "[Factory]\r\nValid=1\r\nID=2\r\nSupply=40\r\nProductVL=30\r\n" + kOwnedRest + "producing=0";
    const auto owned = [](std::int32_t site, std::int32_t supplies, std::int32_t product) {
        // Captures by value, since the check runs long after the call that made it has returned.
        return [=](const BusinessState& s) {
            EXPECT_TRUE(s.valid);
            EXPECT_EQ(s.siteId, site);
            EXPECT_EQ(s.supplies, supplies);
            EXPECT_EQ(s.product, product);
        };
    };
    const auto notOwned = [](const BusinessState& s) {
        EXPECT_FALSE(s.valid);
        EXPECT_EQ(s.siteId, -1);
    };
    // The start of the log line for a file without its section. Each case adds the name its copy
    // gets.
    const std::string kept =
        "Save file Brindlemoor.ini could not be read as a business (no [Factory] section): kept as ";
    // The length has to be given, as the text begins with a zero byte and would otherwise be
    // empty. The line ends split it into one damaged line and three empty ones; the save drops the
    // damaged line and keeps the others, hence three line ends before the new section.
    const std::string binary("\0\xFF\xFE\x01\n\n\r", 7);
    // Without the closing bracket there is no section, so the keys under it count for nothing. All
    // four lines are dropped by the save, and just the empty one after the last line end remains.
    const std::string noBracket = "[Factory\r\nValid=1\r\nID=2\r\nSupply=40\r\n";
    // Not const, because the case with no free name for a copy is built in a loop and added
    // afterwards.
    std::vector<Case> cases = {
        {"only a byte-order mark",
         {{kFile, "\xEF\xBB\xBF"}},
         notOwned,
         {"Save file Brindlemoor.ini has no [Factory] section: starting with nothing owned"},
         {{kFile, "\xEF\xBB\xBF" + kNotOwned}}},
        {"only comments",
         {{kFile, "; my business\r\n"}},
         notOwned,
         {"Save file Brindlemoor.ini has no [Factory] section: starting with nothing owned"},
         {{kFile, "; my business\r\n\r\n" + kNotOwned}}},
        {"binary",
         {{kFile, binary}},
         notOwned,
         {kept + "Brindlemoor.ini.unreadable; starting with nothing owned"},
         {{kFile, "\r\n\r\n\r\n" + kNotOwned}, {"Brindlemoor.ini.unreadable", binary}}},
        {"[Factory without its bracket",
         {{kFile, noBracket}},
         notOwned,
         {kept + "Brindlemoor.ini.unreadable; starting with nothing owned"},
         {{kFile, "\r\n" + kNotOwned}, {"Brindlemoor.ini.unreadable", noBracket}}},
        {"a long line",
         {{kFile, std::string(200000, 'x')}},
         notOwned,
         {kept + "Brindlemoor.ini.unreadable; starting with nothing owned"},
         {{kFile, kNotOwned}, {"Brindlemoor.ini.unreadable", std::string(200000, 'x')}}},
        {"Valid that is no number",
         {{kFile, "[Factory]\r\nValid=yes\r\nID=2"}},
         notOwned,
         {"Save file Brindlemoor.ini: Valid=yes is not a whole number: ignored",
          "Save file Brindlemoor.ini could not be read as a business (Valid is not a number): kept as "
          "Brindlemoor.ini.unreadable; starting with nothing owned"},
         {{kFile, "[Factory]\r\nValid=0\r\nID=-1\r\n" + notOwnedTail},
          {"Brindlemoor.ini.unreadable", "[Factory]\r\nValid=yes\r\nID=2"}}},
        {"a copy kept before is never overwritten",
         {{kFile, noBracket}, {"Brindlemoor.ini.unreadable", "the first"}},
         notOwned,
         {kept + "Brindlemoor.ini.unreadable.1; starting with nothing owned"},
         {{kFile, "\r\n" + kNotOwned},
          {"Brindlemoor.ini.unreadable", "the first"},
          {"Brindlemoor.ini.unreadable.1", noBracket}}},
        {"UTF-16, little endian",
         {{kFile, utf16(ownedFile, false)}},
         owned(2, 40, 30),
         {"Save file Brindlemoor.ini loaded: site 2 owned, supplies 40, product 30"},
         {{kFile, utf16(ownedAfter, false)}}},
        {"UTF-16, big endian",
         {{kFile, utf16(ownedFile, true)}},
         owned(2, 40, 30),
         {"Save file Brindlemoor.ini loaded: site 2 owned, supplies 40, product 30"},
         {{kFile, utf16(ownedAfter, true)}}},
        {"UTF-16 without its byte-order mark, saved with it",
         {{kFile, utf16(ownedFile, false, false)}},
         owned(2, 40, 30),
         {"Save file Brindlemoor.ini loaded: site 2 owned, supplies 40, product 30"},
         {{kFile, utf16(ownedAfter, false)}}},
        {"CR-only line ends",
         {{kFile, "[Factory]\rValid=1\rID=2\rSupply=40\rProductVL=30\r"}},
         owned(2, 40, 30),
         {"Save file Brindlemoor.ini loaded: site 2 owned, supplies 40, product 30"},
         {{kFile, ownedAfter + "\r\n"}}},
        {"truncated in a key",
         {{kFile, "[Factory]\r\nValid=1\r\nID=3\r\nSup"}},
         owned(3, 0, 0),
         {"Save file Brindlemoor.ini loaded: site 3 owned, supplies 0, product 0"},
         {{kFile, "[Factory]\r\nValid=1\r\nID=3\r\nsupply=0\r\n" + kOwnedRest + "productvl=0\r\nproducing=0"}}},
        {"values with trailing junk and below 0",
         {{kFile,
           "[Factory]\r\nValid=1\r\nID=2\r\nSupply=30abc\r\nProductVL=30.5\r\nTotalResupplySuccess=0x20\r\n"
           "TotalResupplyFailed=+7\r\nTotalEarnings=-100\r\nFirstTime=5\r\nTotalSellsLosSantos=-2147483648"}},
         [](const BusinessState& s) {
             EXPECT_TRUE(s.valid);
             EXPECT_EQ(s.supplies, 30);
             EXPECT_EQ(s.product, 30);
             // 0x20 is 2 x 16 = 32. The save then writes it as a plain 32, as it does with the
             // other odd forms here, so the next load finds nothing left to remark on.
             EXPECT_EQ(s.totalResupplySuccess, 32);
             EXPECT_EQ(s.totalResupplyFailed, 7);
             EXPECT_EQ(s.totalEarnings, 0);
             // A flag takes a number other than 0 as set, so 5 loads as true and goes back into
             // the file as 1.
             EXPECT_TRUE(s.firstTime);
             EXPECT_EQ(s.totalSellsLosSantos, 0);
         },
         {"Save file Brindlemoor.ini: Supply=30abc has text after its number: read as 30",
          "Save file Brindlemoor.ini: ProductVL=30.5 has a fraction: read as 30",
          "Save file Brindlemoor.ini: TotalResupplySuccess=0x20 is hexadecimal: read as 32",
          "Save file Brindlemoor.ini: TotalResupplyFailed=+7 is not in the plain form: read as 7",
          "Save file Brindlemoor.ini: TotalEarnings=-100 is below 0: read as 0",
          "Save file Brindlemoor.ini: FirstTime=5 is a flag (0 or 1): read as 1",
          "Save file Brindlemoor.ini: TotalSellsLosSantos=-2147483648 is below 0: read as 0"},
         {{kFile,
           "[Factory]\r\nValid=1\r\nID=2\r\nSupply=30\r\nProductVL=30\r\nTotalResupplySuccess=32\r\n"
           "TotalResupplyFailed=7\r\nTotalEarnings=0\r\nFirstTime=1\r\nTotalSellsLosSantos=0\r\n"
           "disablemusic=0\r\nequipmentupgrade=0\r\npersonalupgrade=0\r\nsecurityupgrade=0\r\n"
           "totalfailslossantos=0\r\ntotalsellsblainecountry=0\r\ntotalfailsblainecountry=0\r\n"
           "productioncnraided=0\r\nproductioncnsupplies=0\r\nproductioncncapacity=0\r\nproducing=0"}}},
        {"a value that cannot be read",
         {{kFile, "[Factory]\r\nValid=1\r\nID=two\r\nSupply=40\r\nProductVL=30"}},
         owned(0, 40, 30),
         {"Save file Brindlemoor.ini: ID=two is not a whole number: ignored",
          "Save file Brindlemoor.ini has a value that could not be read (ID): kept as Brindlemoor.ini.unreadable; "
          "the rest is loaded",
          "Save file Brindlemoor.ini loaded: site 0 owned, supplies 40, product 30"},
         {{kFile, "[Factory]\r\nValid=1\r\nID=0\r\nSupply=40\r\nProductVL=30\r\n" + kOwnedRest + "producing=0"},
          {"Brindlemoor.ini.unreadable", "[Factory]\r\nValid=1\r\nID=two\r\nSupply=40\r\nProductVL=30"}}},
        {"an empty value holds nothing to keep",
         {{kFile, "[Factory]\r\nValid=1\r\nID=2\r\nSupply=\r\nProductVL=30"}},
         owned(2, 0, 30),
         {"Save file Brindlemoor.ini: Supply= is not a whole number: ignored"},
         {{kFile, "[Factory]\r\nValid=1\r\nID=2\r\nSupply=0\r\nProductVL=30\r\n" + kOwnedRest + "producing=0"}}},
        {"a temporary file left by a killed save",
         {{kFile, ownedFile}, {"Brindlemoor.ini.tmp", "[Factory]\r\nValid=1\r\nID=2\r\nSup"}},
         owned(2, 40, 30),
         {"Removed Brindlemoor.ini.tmp, left by a save that was cut short"},
         {{kFile, ownedAfter}}},
    };
    // Every copy's name taken: the file stays exactly as it is and nothing is saved.
    Files full = {{kFile, noBracket}};
    // Takes all ten names a copy may have: the plain one and those ending in .1 to .9.
    for (int n = 0; n < 10; ++n) {
        full.emplace_back(n == 0 ? "Brindlemoor.ini.unreadable" : "Brindlemoor.ini.unreadable." + std::to_string(n),
                          "copy " + std::to_string(n));
    }
    // The files found are compared in name order, so this list has to be in that order too.
    std::sort(full.begin(), full.end());
    // The same list stands for before and after: the damaged file and the ten copies must come
    // through byte for byte.
    cases.push_back({"no room for another copy",
                     full,
                     notOwned,
                     {"Save file Brindlemoor.ini could not be read as a business (no [Factory] section) and no copy "
                      "of it could be kept: it is left as it is and nothing is saved this session"},
                     full});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session s;
        // The files have to lie in the folder before the start, since the load and the removal of
        // a leftover temporary file belong to it.
        for (const auto& [name, bytes] : c.before) s.writeFile(name, bytes);
        s.start();
        s.runFrames(2);
        c.loaded(bm::business());
        // With the two frames above this makes 200, or 3200 ms at 16 ms each: room for two saves,
        // since 2 x 1516 = 3032. The first rewrites the file and the second has to leave the
        // result as it is.
        s.runFrames(198);  // the periodic saves
        // The end comes before the checks on the disk, because a save still under way is finished
        // by then and nothing changes the files afterwards.
        s.end();
        EXPECT_EQ(s.problems(), std::vector<std::string>{});
        const std::vector<std::string> lines = bmtest::logMessages(s);
        for (const std::string& line : c.logged) {
            // Compares whole lines and wants each exactly once, so a message repeated by a later
            // save fails as well. Other lines in the log are allowed.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\n"
                                                                       << ::testing::PrintToString(lines);
        }
        std::vector<std::string> names = savedFiles(s);
        std::sort(names.begin(), names.end());
        // Stops the test on a different number of files, because the loop below uses the same
        // index for both lists and would run past the end of the shorter one.
        ASSERT_EQ(names.size(), c.after.size()) << ::testing::PrintToString(names);
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Names are compared as well as bytes, so a copy kept under the wrong name is reported
            // even when its content is right.
            EXPECT_EQ(names[k], c.after[k].first);
            EXPECT_EQ(s.readFile(names[k]), c.after[k].second) << names[k];
        }
    }
}

}  // namespace
