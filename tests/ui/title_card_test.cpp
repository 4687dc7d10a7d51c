// The mission title card's timeline and texts, and the briefing sound.
#include "ui/title_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"
#include "world/frontend.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

// Drives the card one update per frame and notes what each update did. The phases seen here run
// from 0 when armed, through 2 once shown and 3 when the time is up, to -1 when the movie has been
// released.
class TitleCardTest : public SimTest {
protected:
    struct Step {
        std::int32_t time;
        int phaseAfter;
        bool drew;
        bool animOut;
        bool released;
    };

    // One update in the current frame, then the frame ends.
    Step step() {
        // The time and the three counts are taken before the update and compared after it, so a
        // Step tells what this single update did. The time has to be read before runFrames moves
        // it on.
        const std::int32_t time = session.time();
        const std::size_t draws = session.calls().count(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN);
        const std::size_t outs = countMethod("SHARD_ANIM_OUT");
        const std::size_t releases = session.calls().count(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED);
        bm::updateTitleCard();
        Step s{time, bm::titleCard().phase, session.calls().count(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN) > draws,
               countMethod("SHARD_ANIM_OUT") > outs,
               session.calls().count(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED) > releases};
        session.runFrames(1);
        return s;
    }

    std::size_t countMethod(const std::string& method) const {
        std::size_t count = 0;
        // Slot 0 of the opening call is the movie and slot 1 the method's name.
        for (const sim::Call& c : session.calls().find(n::BEGIN_SCALEFORM_MOVIE_METHOD))
            if (c.text(1) == method) ++count;
        return count;
    }

    // Steps until the card has shown; returns the time of the frame it was shown in.
    std::int32_t runUntilShown() {
        // The movie needs some frames to load before the card can show. The limit turns a card
        // that never shows into a failed test instead of an endless loop.
        for (int k = 0; k < 10; ++k) {
            const Step s = step();
            if (s.phaseAfter == 2) return s.time;
        }
        ADD_FAILURE() << "the card never showed";
        return 0;
    }
};

TEST_F(TitleCardTest, ShowsHoldsAnimatesOutAndReleases) {
    // Longer than the 99 characters at which help texts are split, to show that the card's texts
    // are not.
    const std::string longStrap(150, 's');
    bm::armTitleCard(longStrap, "~w~Title");
    EXPECT_EQ(bm::titleCard().holdMs, 3000);
    const std::int32_t shown = runUntilShown();

    const int handle = bm::titleCard().movie;
    const sim::Movie* movie = sim::findMovie(handle);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->name, "MIDSIZED_MESSAGE");
    const auto shows = sim::movieCallsOf(handle, "SHOW_SHARD_MIDSIZED_MESSAGE");
    ASSERT_EQ(shows.size(), 1u);
    ASSERT_EQ(shows[0]->args.size(), 2u);
    EXPECT_EQ(shows[0]->args[0].text, "~w~Title");
    EXPECT_EQ(shows[0]->args[1].text, longStrap);
    // Each text is one literal component, however long.
    EXPECT_EQ(session.calls().count(n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME), 2u);
    // The update that shows the card does not draw it yet; drawing begins with the next one.
    EXPECT_EQ(session.calls().count(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN), 0u);

    // The cap of 400 steps ends the loop if the card never gets back to -1, and the assertion
    // after it then fails.
    std::vector<Step> steps;
    while (bm::titleCard().phase != -1 && steps.size() < 400) steps.push_back(step());
    ASSERT_EQ(steps.back().phaseAfter, -1);
    EXPECT_TRUE(steps.back().released);

    // Drawn through the hold, the out-animation in the first frame after it (nothing drawn then),
    // drawn again while it plays, released 2000 ms after the mark shifted back by 100.
    std::size_t out = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].animOut) out = k;
    }
    // Step 0 still lies within the hold, so 0 can only mean that the animation was never started
    // or came too early.
    ASSERT_GT(out, 0u);
    EXPECT_GT(steps[out].time, shown + 3000);
    // Together with the line before, this allows a window one frame wide: the animation starts in
    // the first frame later than 3000 ms after the showing.
    EXPECT_LE(steps[out].time, shown + 3000 + sim::frameMs());
    EXPECT_FALSE(steps[out].drew);
    for (std::size_t k = 0; k < out; ++k) EXPECT_TRUE(steps[k].drew) << steps[k].time - shown;
    // The last step releases the movie and sets -1, so the one before it is where the phase became
    // 3.
    const std::size_t releasing = steps.size() - 2;
    EXPECT_EQ(steps[releasing].phaseAfter, 3);
    EXPECT_FALSE(steps[releasing].drew);
    // Starting the animation moved the mark back by 100 ms, so the 2000 ms end 2900 + 2000 = 4900
    // ms after the showing. This step is the first at or past that time, and the one before it is
    // still short of it.
    EXPECT_GE(steps[releasing].time, shown + 2900 + 2000);
    EXPECT_LT(steps[releasing - 1].time, shown + 2900 + 2000);
    for (std::size_t k = out + 1; k < releasing; ++k) EXPECT_TRUE(steps[k].drew);
    EXPECT_EQ(sim::movieCallsOf(handle, "SHARD_ANIM_OUT").size(), 1u);
    const auto& outArgs = sim::movieCallsOf(handle, "SHARD_ANIM_OUT")[0]->args;
    ASSERT_EQ(outArgs.size(), 2u);
    EXPECT_EQ(outArgs[0].kind, sim::MovieArgument::Kind::Int);
    EXPECT_EQ(outArgs[0].i, 2);
    EXPECT_FLOAT_EQ(outArgs[1].f, 0.33f);
    const auto draw = session.calls().last(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN);
    EXPECT_EQ((std::vector<int>{draw->i(1), draw->i(2), draw->i(3), draw->i(4), draw->i(5)}),
              (std::vector<int>{255, 255, 255, 255, 0}));
    // The simulator keeps its record of the movie after the release, so the pointer found earlier
    // can still be read.
    EXPECT_TRUE(movie->released);
}

TEST_F(TitleCardTest, AFrameLateAfterTheHoldSkipsTheOutAnimation) {
    bm::armTitleCard("strap", "title");
    const std::int32_t shown = runUntilShown();
    // The next update comes about 3150 ms after the showing, past the 100 ms in which the
    // animation may start.
    session.runFor(3000 + 150);  // no update reaches the card in the 100 ms after the hold
    std::vector<Step> steps;
    while (bm::titleCard().phase != -1 && steps.size() < 400) steps.push_back(step());
    EXPECT_EQ(countMethod("SHARD_ANIM_OUT"), 0u);
    // The late update still draws: the card stays up without its animation until its time is over.
    EXPECT_TRUE(steps.front().drew);
    const std::size_t releasing = steps.size() - 2;
    EXPECT_EQ(steps[releasing].phaseAfter, 3);
    // No animation means no shift of the mark, so the end comes at 3000 + 2000 = 5000 ms and not
    // at 4900.
    EXPECT_GE(steps[releasing].time, shown + 3000 + 2000);
    EXPECT_LT(steps[releasing - 1].time, shown + 3000 + 2000);
}

// The title has to be exactly NULL in capitals; a longer word, lower case or an empty title is
// kept. This is the same word a named label the game lacks reads as.
TEST_F(TitleCardTest, NullTitleBecomesTheFailureTitle) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NULL", "~r~Mission Failed"}, {"NULLX", "NULLX"}, {"null", "null"}, {"", ""}, {"~w~Done", "~w~Done"}};
    for (const auto& [given, shown] : cases) {
        bm::armTitleCard("strap", given);
        EXPECT_EQ(bm::titleCard().title, shown) << given;
        EXPECT_EQ(bm::titleCard().strap, "strap");
        // Arming sets the phase back to 0 at once, without an update.
        EXPECT_EQ(bm::titleCard().phase, 0);
    }
}

TEST_F(TitleCardTest, ArmingAgainStartsOverWithTheNewTexts) {
    bm::armTitleCard("first", "one");
    runUntilShown();
    // The first card is still up at this point, as no time has passed for its hold to end.
    bm::armTitleCard("second", "two");
    runUntilShown();
    const int handle = bm::titleCard().movie;
    const sim::Movie* movie = sim::findMovie(handle);
    ASSERT_NE(movie, nullptr);
    // This is the first showing on the handle the card holds now. Reading two there, along with
    // the two requests below, means the second arming got a movie of its own.
    EXPECT_EQ(sim::movieCallsOf(handle, "SHOW_SHARD_MIDSIZED_MESSAGE")[0]->args[0].text, "two");
    EXPECT_EQ(session.calls().count(n::REQUEST_SCALEFORM_MOVIE), 2u);
}

// A one-shot with sound id -1: it takes none of the game's sound ids, so none is left to give back.
TEST_F(TitleCardTest, BriefingSoundPlaysTheBossMessage) {
    // Twice as many plays as the pool has ids, so taking one per play without returning it would
    // run the pool dry.
    for (int round = 0; round < 2 * sim::kSoundIdPool; ++round) bm::playBriefingSound();
    EXPECT_EQ(session.calls().count(n::GET_SOUND_ID), 0u);
    const auto sound = session.calls().last(n::PLAY_SOUND_FRONTEND);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->i(0), -1);
    EXPECT_EQ(sound->text(1), "Boss_Message_Orange");
    EXPECT_EQ(sound->text(2), "GTAO_Biker_FM_Soundset");
    EXPECT_EQ(sound->i(3), 0);
    EXPECT_EQ(session.calls().count(n::PLAY_SOUND_FRONTEND), static_cast<std::size_t>(2 * sim::kSoundIdPool));
    EXPECT_TRUE(sim::frontendState().lentSoundIds.empty());
}

}  // namespace
