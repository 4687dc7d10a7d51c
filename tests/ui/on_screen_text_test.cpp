// Help texts, subtitles, the timed help and the number formats, as the game receives them.
#include "ui/on_screen_text.h"

#include <gtest/gtest.h>

#include "app/process_state.h"
#include "business/business_state.h"
#include "sim_fixture.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

class OnScreenText : public SimTest {};

// The limit lies between 99 and 100: 99 characters go out whole under STRING, while 100 switch to
// the other format and become pieces of 99 and 1. An exact multiple leaves no empty piece behind,
// as 198 gives 99 and 99, but an empty text still sends one empty piece.
TEST_F(OnScreenText, HelpTextsOf100CharactersOrMoreGoOutIn99CharacterPieces) {
    struct Case {
        std::size_t length;
        const char* format;
        std::vector<std::size_t> pieces;
    };
    const Case cases[] = {
        {0, "STRING", {0}},         {1, "STRING", {1}},          {99, "STRING", {99}},
        {100, "jamyfafi", {99, 1}}, {198, "jamyfafi", {99, 99}}, {199, "jamyfafi", {99, 99, 1}},
    };
    for (const Case& c : cases) {
        std::string text;
        // The letters run through the alphabet, and 99 is no multiple of 26, so the pieces begin
        // with different letters: a, then v at 99, then q at 198. A piece that is repeated or cut
        // in the wrong place therefore changes the text.
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        const std::size_t from = session.calls().size();
        // No frame ends between the cases, so their help texts pile up on one screen and the count
        // is compared with the one before the call.
        const std::size_t shown = session.world().openText ? 0 : sim::currentScreen().helpTexts.size();
        bm::showHelp(text);

        const auto calls = session.calls().hashes(from);
        // The pieces lie between one opening and one closing call, so 199 characters make 3 + 2 =
        // 5 calls.
        ASSERT_EQ(calls.size(), c.pieces.size() + 2) << c.length;
        EXPECT_EQ(calls.front(), n::BEGIN_TEXT_COMMAND_DISPLAY_HELP);
        EXPECT_EQ(session.calls().at(from).text(0), c.format);
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_EQ(calls[1 + k], n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME);
            EXPECT_EQ(session.calls().at(from + 1 + k).text(0), text.substr(99 * k, c.pieces[k])) << c.length;
        }
        const auto close = session.calls().at(from + calls.size() - 1);
        EXPECT_EQ(close.hash(), n::END_TEXT_COMMAND_DISPLAY_HELP);
        EXPECT_EQ((std::vector<int>{close.i(0), close.i(1), close.i(2), close.i(3)}), (std::vector<int>{0, 0, 1, -1}));
        ASSERT_EQ(sim::currentScreen().helpTexts.size(), shown + 1);
        EXPECT_EQ(sim::currentScreen().helpTexts.back().text, text);  // the game shows the pieces run together
    }
}

TEST_F(OnScreenText, LabelsAndSubtitles) {
    // The label has to exist before it is shown, since the game looks its text up by the hash.
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    const std::uint32_t hash = sim::labelHash("BIKER_WH_3B");
    bm::showHelpLabel(hash);
    bm::showSubtitle("Go to the ~y~warehouse~w~.");
    bm::showSubtitleLabel(hash);

    const auto& screen = sim::currentScreen();
    ASSERT_EQ(screen.helpTexts.size(), 1u);
    EXPECT_EQ(screen.helpTexts[0].format, "STRING");
    ASSERT_EQ(screen.helpTexts[0].components.size(), 1u);
    // The label travels as a hash and the game resolves it, so the component is marked as a label
    // while the finished text reads Warehouse.
    EXPECT_TRUE(screen.helpTexts[0].components[0].isLabel);
    EXPECT_EQ(screen.helpTexts[0].components[0].labelHash, hash);
    EXPECT_EQ(screen.helpTexts[0].text, "Warehouse");
    ASSERT_EQ(screen.subtitles.size(), 2u);
    EXPECT_EQ(screen.subtitles[0].text, "Go to the ~y~warehouse~w~.");
    EXPECT_EQ(screen.subtitles[0].durationMs, 2);
    EXPECT_EQ(screen.subtitles[1].text, "Warehouse");
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::BEGIN_TEXT_COMMAND_PRINT, n::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, n::END_TEXT_COMMAND_PRINT}));
    // Literal and label subtitles close with the same two slots; the 2 in slot 0 is the duration
    // checked above.
    for (const auto& print : session.calls().find(n::END_TEXT_COMMAND_PRINT)) {
        EXPECT_EQ(print.i(0), 2);
        EXPECT_EQ(print.i(1), 1);
    }
    for (const auto& open : session.calls().find(n::BEGIN_TEXT_COMMAND_PRINT)) EXPECT_EQ(open.text(0), "STRING");
}

// The spaced form puts a blank after each comma, so 1305000 becomes 1, 305, 000. The table also
// covers the largest 32-bit value and a negative one, whose sign stays in front of the first
// group.
TEST(NumberFormats, ThousandsAndClock) {
    const std::tuple<std::int32_t, bool, const char*> thousands[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1,000"},
        {1000, true, "1, 000"},
        {75000, false, "75,000"},
        {100000, false, "100,000"},
        {1305000, false, "1,305,000"},
        {1305000, true, "1, 305, 000"},
        {2147483647, false, "2,147,483,647"},
        {-1500, false, "-1,500"},
    };
    for (const auto& [value, spaced, expected] : thousands) {
        EXPECT_EQ(bm::formatThousands(value, spaced), expected) << value << " " << spaced;
    }
    // Milliseconds are cut off, not rounded, so 999 still shows 00:00. Minutes are not carried
    // into hours: 6059999 ms is 6059 s, which is 100 minutes and 59 seconds. For -65000 both parts
    // are negative, as C++ division truncates towards zero: -65 / 60 is -1 and -65 % 60 is -5.
    const std::pair<std::int32_t, const char*> clock[] = {
        {0, "00:00"},     {999, "00:00"},     {1000, "00:01"},     {60000, "01:00"},
        {75000, "01:15"}, {1800000, "30:00"}, {6000000, "100:00"}, {6059999, "100:59"},
        {-5000, "00:-5"}, {-65000, "-1:-5"},  // past its end the countdown runs on below zero, as printf shows it
    };
    for (const auto& [ms, expected] : clock) EXPECT_EQ(bm::formatClock(ms), expected) << ms;
}

// With frames of 1 ms, a number of frames is also a number of milliseconds, so the end of the help
// can be tested to the millisecond.
class TimedHelpSlot : public SimTest {
protected:
    TimedHelpSlot() : SimTest(oneMsFrames()) {}
    // Static because it runs while the base class is still to be constructed, when no member of
    // this object may be used yet.
    static sim::SessionOptions oneMsFrames() {
        sim::SessionOptions options;
        options.frameMs = 1;
        return options;
    }
};

// The help is still drawn at 3999 ms and gone at 4000. The session is never started here, so the
// test makes the updates itself.
TEST_F(TimedHelpSlot, ShowsUntil4000MsHaveElapsed) {
    EXPECT_EQ(bm::timedHelp().labelHash, -1);
    // With the slot empty, marked by -1, an update draws nothing.
    bm::updateTimedHelp();
    EXPECT_TRUE(session.calls().find(n::END_TEXT_COMMAND_DISPLAY_HELP).empty());

    bm::startTimedHelp();
    session.runFrames(3999);
    bm::updateTimedHelp();
    ASSERT_EQ(sim::currentScreen().helpTexts.size(), 1u);
    EXPECT_EQ(sim::currentScreen().helpTexts[0].components.at(0).labelHash, 0xE8BA8ABBu);
    session.runFrames(1);
    bm::updateTimedHelp();
    // The screen starts empty in each frame, so no help text here means that this update drew
    // none. The same update also empties the slot.
    EXPECT_TRUE(sim::currentScreen().helpTexts.empty());
    EXPECT_EQ(bm::timedHelp().labelHash, -1);
}

TEST_F(TimedHelpSlot, RunsInEveryFrameWhileThePremisesAreOwned) {
    bm::business().valid = true;  // the frame tail runs only for owned premises
    session.start();
    session.runFrames(2);
    bm::business().valid = true;  // the frame tail runs while the premises are owned
    bm::startTimedHelp();
    // Nothing here calls updateTimedHelp directly; the session's own frames have to do it.
    session.runFrames(2);
    ASSERT_EQ(session.lastScreen().helpTexts.size(), 1u);
    EXPECT_EQ(session.lastScreen().helpTexts[0].components.at(0).labelHash, 0xE8BA8ABBu);
    // Two frames have already passed since the start, so this runs beyond the 4000 ms limit.
    session.runFor(4000);
    EXPECT_TRUE(session.lastScreen().helpTexts.empty());
}

}  // namespace
