// Label texts by hash through the game's routine found in its image, by name through the game,
// and the compositions built from them.
#include "host/label_text.h"

#include <gtest/gtest.h>

#include "host/game_image.h"
#include "sim_fixture.h"
#include "world/game_image.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Looks up label texts two ways and checks what each costs: by hash, through a routine and table
// found in a simulated game image, with the answer cached; by name, through a native call on each
// request. A hashed lookup needs both addresses, so the tests prepare the image and its labels,
// locate the routine, and then ask. The image's list of routine calls shows whether an answer came
// from the routine or from the cache. The last test needs no game and runs the text-building
// helpers on plain strings.
class LabelText : public SimTest {};

TEST_F(LabelText, HashedLabelsAreAskedOfTheRoutineOnceAndCached) {
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    bm::locateGameTextRoutine();
    const auto& image = sim::gameImage();
    const auto base = reinterpret_cast<std::uintptr_t>(image.bytes.data());
    EXPECT_EQ(bm::gameTextRoutine().routine, base + image.routineOffset);
    EXPECT_EQ(bm::gameTextRoutine().table, base + image.tableOffset);

    // The label was added in upper case and is hashed here in lower case; both spellings must give
    // one hash, or the lookup would read "?".
    const std::uint32_t hash = sim::labelHash("biker_wh_3b");
    EXPECT_EQ(bm::labelText(hash), "Warehouse");
    EXPECT_EQ(bm::labelText(hash), "Warehouse");
    EXPECT_EQ(image.routineCalls, std::vector<std::uint32_t>{hash});

    // A label the game lacks reads "?" and stays "?" even once the game has it.
    const std::uint32_t missing = sim::labelHash("NOT_THERE");
    EXPECT_EQ(bm::labelText(missing), "?");
    sim::addLabel("NOT_THERE", "late");
    EXPECT_EQ(bm::labelText(missing), "?");
    // One call for each distinct hash: the failed lookup is cached too, so asking again never
    // reaches the routine.
    EXPECT_EQ(image.routineCalls.size(), 2u);
    ASSERT_EQ(bm::labelTextCache().entries.size(), 2u);
    EXPECT_EQ(bm::labelTextCache().entries[1].hash, missing);
    EXPECT_EQ(bm::labelTextCache().entries[1].text, "?");
}

TEST_F(LabelText, AMissingPatternGivesQuestionMarksWithoutCallingAnything) {
    // The element type is deduced from the first pair, so only that one is spelled out.
    for (const auto& [routine, table] : {std::pair{false, true}, {true, false}, {false, false}}) {
        // Each pass asks for the same hash, so a "?" cached by the pass before would answer
        // without trying the new image.
        bm::resetLabelText();
        bm::resetGameImage();
        sim::buildGameImage(sim::GameImageLayout{1 << 16, routine, table});
        sim::addLabel("BIKER_WH_3B", "Warehouse");
        bm::locateGameTextRoutine();
        EXPECT_EQ(bm::gameTextRoutine().routine != 0, routine);
        EXPECT_EQ(bm::gameTextRoutine().table != 0, table);
        EXPECT_EQ(bm::labelText(sim::labelHash("BIKER_WH_3B")), "?");
        // Even a routine that was found is not called while the table is missing, yet the "?"
        // still takes a cache entry.
        EXPECT_TRUE(sim::gameImage().routineCalls.empty());
        EXPECT_EQ(bm::labelTextCache().entries.size(), 1u);
    }
}

TEST_F(LabelText, TheScriptLocatesTheRoutineAtStartUp) {
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    session.start();
    // This test does not locate the routine itself; the running script has to do it within these
    // frames.
    session.runFrames(2);
    EXPECT_NE(bm::gameTextRoutine().routine, 0u);
    EXPECT_EQ(bm::labelText(sim::labelHash("BIKER_WH_3B")), "Warehouse");
}

TEST_F(LabelText, NamedLabelsAreAskedOfTheGameEveryTime) {
    sim::addLabel("SB_SELL_BMOPN", "Sell the product");
    EXPECT_EQ(bm::gameText("SB_SELL_BMOPN"), "Sell the product");
    EXPECT_EQ(bm::gameText(std::string("SB_SELL_BMOPN")), "Sell the product");
    const auto calls = session.calls().find(n::GET_FILENAME_FOR_AUDIO_CONVERSATION);
    // Two requests, two native calls: nothing is cached by name, whether the name comes as a
    // literal or a std::string.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text(0), "SB_SELL_BMOPN");
    EXPECT_TRUE(sim::gameImage().routineCalls.empty());
}

TEST(TextComposition, PlaceholdersFollowTheRegularExpressionRules) {
    struct Case {
        const char* text;
        const char* pattern;
        std::string replacement;
        bool firstOnly;
        const char* expected;
    };
    // In the row with "[$`|$']", the first match has "a" before it and "b~1~c" after it, giving
    // "[a|b~1~c]"; the second has only "b" before it and "c" after it, giving "[b|c]".
    const Case cases[] = {
        {"x~a~y~a~", "~a~", "z", false, "xzyz"},
        {"x~a~y~a~", "~a~", "z", true, "xzy~a~"},
        {"Deliver ~a~~s~ now", "~a~~s~", "~y~van~w~", false, "Deliver ~y~van~w~ now"},
        {"Earned ~1~", "~1~", "$1,000", false, "Earned ,000"},  // "$1" is group 1, here empty
        {"Earned ~1~", "~1~", bm::literalReplacement("$1,000"), false, "Earned $1,000"},
        {"Earned ~1~", "~1~", "$$5", false, "Earned $5"},      // "$$" is one dollar sign
        {"Earned ~1~", "~1~", "[$&]", false, "Earned [~1~]"},  // "$&" is the match
        {"no placeholder", "~a~", "z", false, "no placeholder"},
        {"a~1~b~1~c", "~1~", "[$`|$']", false, "a[a|b~1~c]b[b|c]c"},  // before: since the last match
        {"x~a~y", "~a~", "$0$01$9$", false, "x~a~$y"},                // no groups; a lone "$" stays
        {"x~a~y~b~", "~[ab]~", "-", false, "x-y-"},                   // a real expression still works
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bm::replacePlaceholder(c.text, c.pattern, c.replacement, c.firstOnly), c.expected) << c.text;
    }
    EXPECT_EQ(bm::suffixText(bm::prefixText("~y~", "Vagos"), "~w~"), "~y~Vagos~w~");
}

}  // namespace
