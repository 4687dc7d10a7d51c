// The contact's conversations by number and the handlers the missions give the phone.
#include "phone/conversation_catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/mission_list.h"
#include "missions/sell_mission.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"

namespace {

namespace n = bm::native;

// Codes 1 to 475254 give four letters; anything outside gives an empty string. 376 is AAAA, and
// the letters count up from there in base 26 with the first letter the most significant.
TEST(LettersFromCode, FourCapitalLettersInsideTheRange) {
    // The range is longer than the 456976 possible words, so both ends wrap. 475254 - 376 =
    // 474878, less 456976 leaves 17902 = 1 * 17576 + 0 * 676 + 12 * 26 + 14, hence BAMO. Below 376
    // the count runs backwards: 375 is ZZZZ and 1 is ZZLP.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, ""},          {-5, ""},           {475255, ""},          {376, "AAAA"},
        {377, "AAAB"},    {376 + 26, "AABA"}, {376 + 17576, "BAAA"}, {376 + 456975, "ZZZZ"},
        {475254, "BAMO"}, {1, "ZZLP"},        {375, "ZZZZ"}};
    for (const auto& [code, letters] : cases) EXPECT_EQ(bm::lettersFromCode(code), letters) << code;
}

class CatalogueTest : public SimTest {};

TEST_F(CatalogueTest, ConversationOneWithDigitThree) {
    session.world().phone.randomDraws = {3};
    const bm::Conversation c = bm::buildConversation(1);
    const auto draw = session.calls().last(n::GET_RANDOM_INT_IN_RANGE);
    ASSERT_TRUE(draw);
    // The native's upper bound is exclusive, so the digit is 1 to 4.
    EXPECT_EQ(draw->i(0), 1);
    EXPECT_EQ(draw->i(1), 5);
    // prefix + "_" + four letters + "S" + the digit
    ASSERT_EQ(c.root.size(), 12u);
    EXPECT_EQ(c.root.substr(0, 6), "BKLJT_");
    EXPECT_EQ(c.root.substr(10), "S3");
    EXPECT_EQ(c.textBlock, "BIKEAUD");
    EXPECT_EQ(c.voice, "LJT");
}

// Every conversation in the catalogue: the contact's own closing remark after a resupply and the
// ones each mission of the list brings.
std::vector<bm::NumberedConversation> everyConversation() {
    std::vector<bm::NumberedConversation> all = {{bm::kResupplyClosingRemark, bm::conversationCode("RSUP", "S", true)}};
    for (const bm::MissionDefinition* m : bm::missionDefinitions()) {
        all.insert(all.end(), m->conversations.begin(), m->conversations.end());
    }
    return all;
}

TEST_F(CatalogueTest, EveryNumberHasItsOwnRootAndOnlyTheVaryingOnesDrawADigit) {
    // The suffixes of the conversations the shipped missions play, as the game's text block names
    // them; a mission added to the list brings its own.
    const std::map<int, std::string> shippedSuffixes = {{0, ""},   {1, "S"},  {2, ""},  {3, "EM"}, {4, "L"}, {5, ""},
                                                        {6, "D"},  {7, "RE"}, {8, "1"}, {9, ""},   {10, ""}, {11, "ER"},
                                                        {12, "H"}, {13, ""},  {14, ""}, {15, "S"}};
    const std::vector<bm::NumberedConversation> all = everyConversation();
    std::set<int> numbers;
    std::set<std::string> roots;
    std::size_t expectedRoots = 0;
    for (const bm::NumberedConversation& entry : all) {
        const int number = entry.number;
        EXPECT_TRUE(numbers.insert(number).second) << "two conversations under number " << number;
        EXPECT_LT(number, bm::conversationCount());
        const bool varies = entry.code.variation;
        if (shippedSuffixes.count(number)) {
            EXPECT_EQ(entry.code.suffix, shippedSuffixes.at(number)) << number;
            EXPECT_EQ(varies, number <= 1) << number;  // the set-up's call and the resupply remark
        }
        expectedRoots += varies ? 4 : 1;
        for (int digit = 1; digit <= (varies ? 4 : 1); ++digit) {
            session.world().phone.randomDraws = {digit};
            const std::size_t draws = session.calls().count(n::GET_RANDOM_INT_IN_RANGE);
            const bm::Conversation c = bm::buildConversation(number);
            EXPECT_EQ(session.calls().count(n::GET_RANDOM_INT_IN_RANGE) - draws, varies ? 1u : 0u) << number;
            const std::string tail = std::string(entry.code.suffix) + (varies ? std::to_string(digit) : "");
            ASSERT_EQ(c.root.size(), 10 + tail.size()) << c.root;
            EXPECT_EQ(c.root.substr(0, 6), "BKLJT_");
            EXPECT_EQ(c.root.substr(6, 4), bm::lettersFromCode(entry.code.code)) << number;
            for (std::size_t k = 6; k < 10; ++k) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c.root[k])));
            EXPECT_EQ(c.root.substr(10), tail) << number;
            EXPECT_TRUE(roots.insert(c.root).second) << "two conversations share " << c.root;
        }
        session.world().phone.randomDraws.clear();
    }
    for (const auto& [number, suffix] : shippedSuffixes) EXPECT_TRUE(numbers.count(number)) << number;
    EXPECT_EQ(roots.size(), expectedRoots);
    // A number nobody brought builds a record without a root, which plays no line.
    for (int number = 0; number < bm::kMaxConversations; ++number) {
        if (!numbers.count(number)) {
            EXPECT_EQ(bm::buildConversation(number).root, "") << number;
        }
    }
}

TEST_F(CatalogueTest, EveryConversationIsInTheGamesTextBlock) {
    // The simulated game holds the contact's text block with the lines of every conversation the
    // game has that the missions play; each must start with its lines.
    for (const bm::NumberedConversation& entry : everyConversation()) {
        for (int digit = 1; digit <= (entry.code.variation ? 4 : 1); ++digit) {
            session.world().phone.randomDraws = {digit};
            const bm::Conversation c = bm::buildConversation(entry.number);
            session.calls().clear();
            bm::startConversation(c.voice, c.textBlock, c.root);
            EXPECT_GE(session.calls().count(n::ADD_LINE_TO_CONVERSATION), 2u) << c.root;
            EXPECT_TRUE(sim::conversationOngoing()) << c.root;
        }
    }
}

// A conversation the text block does not hold starts without a line and ends at once; the log
// names it, as the report of a silent call needs.
TEST_F(CatalogueTest, AConversationMissingFromTheTextBlockIsLogged) {
    session.start();
    session.runFrames(1);
    session.calls().clear();
    bm::startConversation("LJT", "BIKEAUD", "BKLJT_NONE");
    EXPECT_EQ(session.calls().count(n::ADD_LINE_TO_CONVERSATION), 0u);
    EXPECT_EQ(bmtest::logMessages(session).back(),
              "Conversation BKLJT_NONE is not in the game's text block BIKEAUD: nothing is said");
}

// A scenario's conversation line gives the simulated text block a conversation the game's has
// (one a new mission plays), with its lines; also once the block is loaded.
TEST_F(CatalogueTest, AScenarioLineAddsAConversationToTheTextBlock) {
    session.start();
    std::ostringstream out, err;
    ASSERT_TRUE(sim::runScenarioText(session, "conversation BKLJT_ZZZZ 2\nwait 1 frames\n", "t.scenario", out, err))
        << err.str();
    session.calls().clear();
    bm::startConversation("LJT", "BIKEAUD", "BKLJT_ZZZZ");
    EXPECT_EQ(session.calls().count(n::ADD_LINE_TO_CONVERSATION), 2u);
    ASSERT_TRUE(sim::runScenarioText(session, "conversation BKLJT_ZZZY\n", "t.scenario", out, err)) << err.str();
    session.calls().clear();
    bm::startConversation("LJT", "BIKEAUD", "BKLJT_ZZZY");
    EXPECT_EQ(session.calls().count(n::ADD_LINE_TO_CONVERSATION), 3u);
    EXPECT_FALSE(sim::runScenarioText(session, "conversation\n", "t.scenario", out, err));
    EXPECT_NE(err.str().find("usage: conversation ROOT [LINES]"), std::string::npos) << err.str();
}

TEST_F(CatalogueTest, MissionHandlersPlayOnAnswerEndOnHangUpAndIgnoreTheRest) {
    struct Case {
        bm::CallResultHandler handler;
        int result;
        std::string plays;  // the root started, or empty
        bool ends;
    };
    session.world().phone.randomDraws = {2, 2};
    const std::string setUp = bm::buildConversation(0).root;
    const std::string sell6 = bm::buildConversation(15).root;
    const std::string sell0 = bm::buildConversation(9).root;
    const std::string yard = bm::buildConversation(3).root;
    const std::vector<Case> cases = {
        {bm::missionCallHandler(0), 0, setUp, false}, {bm::missionCallHandler(3), 0, yard, false},
        {bm::missionCallHandler(3), 1, "", false},    {bm::missionCallHandler(3), 2, "", true},
        {bm::missionCallHandler(3), 7, "", false},    {bm::sellCallHandler(6), 0, sell6, false},
        {bm::sellCallHandler(0), 0, sell0, false},    {bm::sellCallHandler(7), 0, "", false},
        {bm::sellCallHandler(-1), 0, "", false},      {bm::sellCallHandler(2), 1, "", false},
        {bm::sellCallHandler(2), 2, "", true},
    };
    for (const Case& c : cases) {
        bm::resetPhoneCall();
        session.calls().clear();
        session.world().phone.randomDraws = {2};
        c.handler(static_cast<bm::CallResult>(c.result));
        const auto start = session.calls().last(n::START_SCRIPT_CONVERSATION);
        EXPECT_EQ(start.has_value(), !c.plays.empty()) << c.result << " " << c.plays;
        if (!c.plays.empty()) {
            EXPECT_TRUE(bm::conversationTracking().conversationActive);
            EXPECT_EQ(bm::conversationTracking().currentConversation.root, c.plays);
        }
        EXPECT_EQ(session.calls().count(n::STOP_SCRIPTED_CONVERSATION) > 0 && c.plays.empty(), c.ends) << c.result;
        if (c.plays.empty() && !c.ends) {
            EXPECT_EQ(session.calls().size(), 0u) << "result " << c.result;
        }
    }
}

TEST_F(CatalogueTest, ClosingRemarkGivesControlBackThenPlaysUntracked) {
    for (const int conversation : {1, 8}) {
        bm::resetPhoneCall();
        session.calls().clear();
        session.world().phone.randomDraws = {4};
        const bm::ConversationFinishedAction action = bm::closingRemarkAction(conversation);
        // An empty log also shows that no digit has been drawn yet: the root is built when the
        // action runs.
        EXPECT_EQ(session.calls().size(), 0u);  // nothing happens until the action runs
        session.world().phone.randomDraws = {4};
        action();
        const auto control = session.calls().find(n::SET_PLAYER_CONTROL);
        ASSERT_FALSE(control.empty());
        for (const sim::Call& c : control) EXPECT_EQ(c.i(1), 1);
        const auto start = session.calls().last(n::START_SCRIPT_CONVERSATION);
        ASSERT_TRUE(start);
        // Control has to be back before the remark starts, and the start opens with this stop.
        EXPECT_LT(control.back().index(), session.calls().first(n::STOP_SCRIPTED_CONVERSATION)->index());
        const std::string root = session.calls().first(n::ADD_LINE_TO_CONVERSATION)->text(2);
        EXPECT_EQ(root.substr(0, 6), "BKLJT_");
        // A line's label is the root plus "_1". Conversation 1 ends in S and the digit 4;
        // conversation 8 ends in its fourth letter, N, and its fixed suffix 1.
        EXPECT_EQ(root.substr(root.size() - 4), conversation == 1 ? "S4_1" : "N1_1");
        // Untracked: the phone is not involved and the end of the remark ends nothing.
        EXPECT_FALSE(bm::conversationTracking().conversationActive);
        EXPECT_EQ(session.calls().count(n::CREATE_MOBILE_PHONE), 0u);
    }
}

}  // namespace
