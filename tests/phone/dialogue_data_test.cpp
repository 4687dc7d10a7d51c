// Reading a conversation's line data from the game's text and building it in the game.
#include "phone/dialogue_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/invoke.h"
#include "sim_fixture.h"
#include "world/rules.h"
#include "world/world_reset.h"

namespace {

namespace n = bm::native;
using Labels = std::vector<std::pair<std::string, std::string>>;

// Labels of a conversation with `lines` numbered lines (subtitle and audio label each).
Labels numberedLines(const std::string& root, int lines) {
    Labels labels;
    for (int k = 1; k <= lines; ++k) {
        labels.emplace_back(root + "_" + std::to_string(k), "Line " + std::to_string(k));
        labels.emplace_back(root + "_" + std::to_string(k) + "A", "AUDIO_" + std::to_string(k));
    }
    return labels;
}

class DialogueDataTest : public SimTest {
protected:
    // The index counts all logged calls, not just added lines. A test can pass the log size it
    // noted earlier to skip the lines of a previous conversation; the default takes the log from
    // its start.
    std::vector<sim::Call> addedLines(std::size_t from = 0) const {
        std::vector<sim::Call> out;
        for (const sim::Call& c : session.calls().find(n::ADD_LINE_TO_CONVERSATION))
            if (c.index() >= from) out.push_back(c);
        return out;
    }
};

// Checks the cost of a lookup as well as its result. The text is compared with 0 to 9 and then A
// to Z, stopping at the first equal one, so "B" takes 12 comparisons and gives 11. Lowercase,
// punctuation, empty and two-character texts match none of the 36 candidates and give -1.
TEST_F(DialogueDataTest, DecodesBase36DigitsFirstMatchWins) {
    const std::vector<std::pair<std::string, int>> cases = {{"0", 0},  {"9", 9},  {"A", 10}, {"B", 11}, {"Z", 35},
                                                            {"z", -1}, {"!", -1}, {"", -1},  {"10", -1}};
    for (const auto& [text, expected] : cases) {
        const std::size_t before = session.calls().size();
        EXPECT_EQ(bm::decodeDialogueDigit(text), expected) << '"' << text << '"';
        // Candidates are tried in order with the game's equality test until one matches.
        const std::size_t compared = session.calls().size() - before;
        // The difference counts calls of any kind, so the decoder must make no native call besides
        // the comparisons.
        EXPECT_EQ(compared, expected < 0 ? 36u : static_cast<std::size_t>(expected + 1)) << text;
    }
    // The last case in the table is "10", which fails, so the log must end with that text held
    // against the last candidate. A case added after it changes what these two expectations see.
    const sim::Call last = *session.calls().last(n::ARE_STRINGS_EQUAL);
    EXPECT_EQ(last.text(0), "10");
    EXPECT_EQ(last.text(1), "Z");
}

TEST_F(DialogueDataTest, ReadsThirteenFieldsEachFromAFreshLookup) {
    // Line 1 (0-based) of root R: codes at 3..5, line flags at 7..13, conversation flags 0..2.
    sim::addLabel("RSL", "000B3z");
    struct Case {
        std::string lineFlags;
        std::string flags;
        bm::DialogueLine expected;
    };
    const std::vector<Case> cases = {
        // flags: "0" gives 0, anything else 1; level "0" and "1" give 1, "2" 2, "3" 3, else 0.
        {"xxxxxxx0100011", "100", {11, 3, -1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0}},
        {"xxxxxxx0001000", "011", {11, 3, -1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1}},
        {"xxxxxxx1112111", "0", {11, 3, -1, 1, 1, 1, 2, 1, 1, 1, 0, 1, 1}},
        {"xxxxxxx0003000", "", {11, 3, -1, 0, 0, 0, 3, 0, 0, 0, 1, 1, 1}},
        {"xxxxxxx0004000", "000", {11, 3, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Past the end of the text: -1 for a digit, 1 for a flag, 0 for the level.
        {"xxxxxxx00", "000", {11, 3, -1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        sim::addLabel("RLF", c.lineFlags);
        sim::addLabel("RCF", c.flags);
        const std::size_t before = session.calls().size();
        const bm::DialogueLine d = bm::readDialogueLine("R", 1);
        const std::vector<int> got = {d.code1, d.code2, d.code3, d.flag1,     d.flag2,       d.flag3,      d.level,
                                      d.flag4, d.flag5, d.flag6, d.startFlag, d.optionFlag1, d.optionFlag2};
        const bm::DialogueLine& e = c.expected;
        const std::vector<int> want = {e.code1, e.code2, e.code3, e.flag1,     e.flag2,       e.flag3,      e.level,
                                       e.flag4, e.flag5, e.flag6, e.startFlag, e.optionFlag1, e.optionFlag2};
        EXPECT_EQ(got, want) << c.lineFlags << " / " << c.flags;

        // Thirteen fetches of the label texts, in field order, each followed by its substring.
        std::vector<std::string> fetched;
        std::vector<int> positions;
        for (std::size_t k = before; k < session.calls().size(); ++k) {
            const sim::Call call = session.calls().at(k);
            if (call.hash() == n::GET_FILENAME_FOR_AUDIO_CONVERSATION) fetched.push_back(call.text(0));
            if (call.hash() == n::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME) {
                positions.push_back(call.i(1));
                EXPECT_EQ(call.i(2), call.i(1) + 1) << "the third slot is where the character ends";
            }
        }
        EXPECT_EQ(fetched, (std::vector<std::string>{"RSL", "RSL", "RSL", "RLF", "RLF", "RLF", "RLF", "RLF", "RLF",
                                                     "RLF", "RCF", "RCF", "RCF"}));
        EXPECT_EQ(positions, (std::vector<int>{3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2}));
    }
}

TEST_F(DialogueDataTest, StartsAConversationWithItsNumberedLines) {
    Labels labels = numberedLines("CONV", 3);
    // Three characters per line: 0A1 makes speaker 0, listener 10 and volume 1.
    labels.emplace_back("CONVSL",
                        "0A1"
                        "1B2"
                        "203");
    // Seven characters per line. In 0010110 the fourth is the level, where 0 is sent as 1, so
    // slots 6 to 12 of the first line become 0, 0, 1, 1, 1, 1, 0.
    labels.emplace_back("CONVLF",
                        "0010110"
                        "1101001"
                        "0000000");
    labels.emplace_back("CONVCF", "100");
    sim::addTextBlock("BLOCK", labels);

    bm::startConversation("VOICE", "BLOCK", "CONV");

    // Stop, the audio flag, the block into slot 15, waiting a frame for it, then build and start.
    const std::vector<std::uint64_t> order = {n::STOP_SCRIPTED_CONVERSATION,      n::SET_AUDIO_FLAG,
                                              n::REQUEST_ADDITIONAL_TEXT_FOR_DLC, n::HAS_ADDITIONAL_TEXT_LOADED,
                                              n::HAS_ADDITIONAL_TEXT_LOADED,      n::CREATE_NEW_SCRIPTED_CONVERSATION};
    // Timer reads are left out and the list is cut at six calls, so the check fixes the opening
    // order alone. The two load queries in it are the refused one and the one that succeeds.
    std::vector<std::uint64_t> head;
    for (std::uint64_t h : session.calls().hashes())
        if (head.size() < order.size() && h != n::GET_GAME_TIMER) head.push_back(h);
    EXPECT_EQ(head, order);
    const sim::Call flag = *session.calls().first(n::SET_AUDIO_FLAG);
    EXPECT_EQ(flag.text(0), "LoadMPData");
    EXPECT_EQ(flag.i(1), 1);
    const sim::Call request = *session.calls().first(n::REQUEST_ADDITIONAL_TEXT_FOR_DLC);
    EXPECT_EQ(request.text(0), "BLOCK");
    EXPECT_EQ(request.i(1), 15);
    EXPECT_EQ(session.calls().first(n::HAS_ADDITIONAL_TEXT_LOADED)->resultInt(), 0);
    EXPECT_EQ(session.calls().first(n::STOP_SCRIPTED_CONVERSATION)->i(0), 0);

    const std::vector<sim::Call> lines = addedLines();
    ASSERT_EQ(lines.size(), 3u);
    // Slots 0, 3, 4 and 5..12: speaker, listener, volume, the sixth argument, then the line flags
    // with the level in the middle.
    const std::vector<std::vector<int>> expected = {
        {0, 10, 1, 0, 0, 0, 1, 1, 1, 1, 0}, {1, 11, 2, 0, 1, 1, 0, 1, 0, 0, 1}, {2, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        const sim::Call& line = lines[k];
        EXPECT_EQ(line.text(1), "AUDIO_" + std::to_string(k + 1));
        EXPECT_EQ(line.text(2), "CONV_" + std::to_string(k + 1));
        std::vector<int> got = {line.i(0), line.i(3), line.i(4)};
        for (int slot = 5; slot < 13; ++slot) got.push_back(line.i(slot));
        EXPECT_EQ(got, expected[k]) << "line " << k;
    }
    // One entry is registered per line, each with the player's ped and the single voice given to
    // startConversation, whatever speaker code the line carries.
    const auto& speakers = session.world().phone.conversation.speakers;
    ASSERT_EQ(speakers.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(speakers.at(k).ped, session.world().playerPed);
        EXPECT_EQ(speakers.at(k).voice, "VOICE");
    }
    // Flags "100": started with the start flag set and both options off.
    EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM)->i(0), 0);
    EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_PLACEHOLDER)->i(0), 0);
    const sim::Call start = *session.calls().last(n::START_SCRIPT_CONVERSATION);
    EXPECT_EQ((std::vector<int>{start.i(0), start.i(1), start.i(2), start.i(3)}), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM,
                                                n::SET_CONVERSATION_AUDIO_PLACEHOLDER, n::START_SCRIPT_CONVERSATION}));
    // The game plays it for a while and then ends it by itself.
    EXPECT_TRUE(sim::conversationOngoing());
    session.runFor(3 * sim::kConversationLineMs);
    EXPECT_FALSE(sim::conversationOngoing());
}

// Every data position holds another character, so a character read from the wrong place (or an
// empty range) shows in the line it lands in.
TEST_F(DialogueDataTest, DecodesEveryPositionIntoItsAddLineSlot) {
    Labels labels = numberedLines("MIX", 3);
    labels.emplace_back("MIXSL", "1A2B3C4D5");
    labels.emplace_back("MIXLF",
                        "0123010"
                        "1032101"
                        "0110100");
    labels.emplace_back("MIXCF", "010");
    sim::addTextBlock("BLOCK", labels);

    bm::startConversation("V", "BLOCK", "MIX");

    // ADD_LINE_TO_CONVERSATION's slots 0 and 3 to 12: speaker, listener, volume, single line, the
    // three flags, the level, the last three flags.
    const std::vector<std::vector<int>> expected = {
        {1, 10, 2, 0, 0, 1, 1, 3, 0, 1, 0},
        {11, 3, 12, 0, 1, 0, 1, 2, 1, 0, 1},
        {4, 13, 5, 0, 0, 1, 1, 1, 1, 0, 0},
    };
    const std::vector<sim::Call> lines = addedLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::vector<int> got = {lines[k].i(0)};
        for (int slot = 3; slot < 13; ++slot) got.push_back(lines[k].i(slot));
        EXPECT_EQ(got, expected[k]) << "line " << k;
    }
    // Conversation flags "010": started without the start flag, controlled by animation, no placeholder.
    EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM)->i(0), 1);
    EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_PLACEHOLDER)->i(0), 0);
    EXPECT_EQ(session.calls().last(n::START_SCRIPT_CONVERSATION)->i(3), 0);
}

// The game's substring: the characters from the start up to the end (exclusive), clamped to the
// text; a range that ends before it starts is a call the game cannot honour.
TEST_F(DialogueDataTest, TheGamesSubstringEndsBeforeItsEndPosition) {
    const struct {
        int start, end;
        const char* expected;
    } cases[] = {{0, 1, "A"}, {1, 2, "B"}, {1, 3, "BC"}, {2, 9, "C"}, {3, 4, ""}, {-1, 1, "A"}, {1, 1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(bm::invoke<std::string>(n::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME, "ABC", c.start, c.end),
                  c.expected)
            << c.start << ", " << c.end;
    }
    EXPECT_TRUE(sim::ruleFaults().empty());
    sim::expectRuleFault(sim::Rule::BadArgument);
    EXPECT_EQ(bm::invoke<std::string>(n::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME, "ABC", 2, 1), "");
    ASSERT_EQ(sim::ruleFaults().size(), 1u);
    EXPECT_EQ(sim::ruleFaults()[0].rule, sim::Rule::BadArgument);
}

TEST_F(DialogueDataTest, SingleLineAndItsAppendingAfterNumberedLines) {
    struct Case {
        int numbered;
        bool single;
        std::vector<std::string> subtitles;
        std::vector<int> sixth;
    };
    // A line counts as present when its audio label exists: the single line has ONEA and no ONE
    // label. It is added after the numbered lines and is the one that carries 1 as its sixth
    // argument. With no line at all the conversation is still started.
    const std::vector<Case> cases = {
        {0, true, {"ONE"}, {1}},
        {2, true, {"ONE_1", "ONE_2", "ONE"}, {0, 0, 1}},
        {0, false, {}, {}},
    };
    for (const Case& c : cases) {
        // Both resets are needed: the speakers live in the world and the added lines in the call
        // log, and either would carry over into the next case.
        sim::resetWorld();
        session.calls().clear();
        Labels labels = numberedLines("ONE", c.numbered);
        if (c.single) labels.emplace_back("ONEA", "AUDIO_SINGLE");
        labels.emplace_back("ONECF", "011");
        sim::addTextBlock("BLOCK", labels);

        bm::startConversation("V", "BLOCK", "ONE");

        const std::vector<sim::Call> lines = addedLines();
        std::vector<std::string> subtitles;
        std::vector<int> sixth;
        for (const sim::Call& line : lines) {
            subtitles.push_back(line.text(2));
            sixth.push_back(line.i(5));
        }
        EXPECT_EQ(subtitles, c.subtitles) << c.numbered << c.single;
        EXPECT_EQ(sixth, c.sixth);
        if (c.single) {
            EXPECT_EQ(lines.back().text(1), "AUDIO_SINGLE");
        }
        const auto& speakers = session.world().phone.conversation.speakers;
        EXPECT_EQ(speakers.size(), c.subtitles.size());
        // There is no ONESL text here, so the entries must be keyed by the line's place: two
        // numbered lines and the single one leave key 2. The guard keeps the empty case from
        // asking for key -1.
        if (!c.subtitles.empty()) {
            EXPECT_TRUE(speakers.count(static_cast<int>(c.subtitles.size()) - 1));
        }
        // Started whatever it holds, with the flags of the last line read.
        const sim::Call start = *session.calls().last(n::START_SCRIPT_CONVERSATION);
        // ONECF holds 011, so the start flag is 0 and both options are 1. Their positions do not
        // depend on a line, which is why the case without lines expects the same values.
        EXPECT_EQ(start.i(3), 0);
        EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM)->i(0), 1);
        EXPECT_EQ(session.calls().last(n::SET_CONVERSATION_AUDIO_PLACEHOLDER)->i(0), 1);
    }
}

// The block offers 75 numbered lines and a single one, but reading ends at 70. The lookups are
// checked too: neither the 71st line nor the single line may even be asked for once the limit is
// reached.
TEST_F(DialogueDataTest, ReadsAtMostSeventyLines) {
    Labels labels = numberedLines("LONG", 75);
    labels.emplace_back("LONGA", "AUDIO_SINGLE");
    sim::addTextBlock("BLOCK", labels);

    bm::startConversation("V", "BLOCK", "LONG");

    const std::vector<sim::Call> lines = addedLines();
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines.front().text(2), "LONG_1");
    EXPECT_EQ(lines.back().text(2), "LONG_70");
    EXPECT_EQ(session.world().phone.conversation.speakers.size(), 70u);
    for (const sim::Call& c : session.calls().find(n::DOES_TEXT_LABEL_EXIST)) {
        EXPECT_NE(c.text(0), "LONGA");
        EXPECT_NE(c.text(0), "LONG_71A");
    }
}

TEST_F(DialogueDataTest, ALoadedBlockIsNotWaitedForAgain) {
    sim::addTextBlock("BLOCK", numberedLines("R", 1));
    bm::startConversation("V", "BLOCK", "R");
    // The first start had to wait a frame for the block. The second finds it loaded and must
    // return within the same frame, so the frame number noted here may not move.
    const int frame = session.frame();
    bm::startConversation("V", "BLOCK", "R");
    EXPECT_EQ(session.frame(), frame);
    // The second start stopped the first conversation.
    EXPECT_EQ(session.calls().last(n::STOP_SCRIPTED_CONVERSATION)->resultInt(), 1);
}

}  // namespace
