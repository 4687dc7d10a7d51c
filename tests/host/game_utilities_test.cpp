// Movie handles, the contact picture's dictionary and colours.
#include "host/game_utilities.h"

#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace {

namespace n = bm::native;

// Each test calls a bm helper directly and judges it by what the simulated session saw: the native
// calls in its log and the state left in its world. The fixture supplies that session; the colour
// test needs none and runs without it. The log keeps growing during a test, so what one step did
// is measured as the difference from a count or frame number taken just before it.
class GameUtilities : public SimTest {};

TEST_F(GameUtilities, ReleaseMovieIfLoadedOnlyForALoadedMovieThatIsNotKept) {
    session.world().movies[7].name = "BIKER_BUSINESSES";
    session.world().movies[8].name = "MIDSIZED_MESSAGE";
    session.world().movies[8].loadedFrame = 1000;  // still loading
    struct Case {
        bm::MovieHandle movie;
        bool released;
    };
    // Handle 7 comes first with keep set and then without, so one loaded movie shows both
    // outcomes: the flag alone holds the release back in the third case and lets it through in the
    // fourth.
    const Case cases[] = {
        {{-1, false}, false},
        {{8, false}, false},
        {{7, true}, false},
        {{7, false}, true},
    };
    for (const Case& c : cases) {
        bm::MovieHandle movie = c.movie;
        const std::size_t before = session.calls().count(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED);
        bm::releaseMovieIfLoaded(movie);
        EXPECT_EQ(session.calls().count(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED) - before, c.released ? 1u : 0u)
            << "handle " << c.movie.handle << " keep " << c.movie.keep;
    }
    EXPECT_TRUE(session.world().movies[7].released);
    EXPECT_FALSE(session.world().movies[8].released);
    // Handle -1 is not even asked about.
    for (const auto& call : session.calls().find(n::HAS_SCALEFORM_MOVIE_LOADED)) EXPECT_NE(call.i(0), -1);

    // Both fields go back to their defaults. A keep flag left true would stop releaseMovieIfLoaded
    // from giving up the next movie stored in the handle.
    const bm::MovieHandle fresh = bm::resetMovieHandle(bm::MovieHandle{7, true});
    EXPECT_EQ(fresh.handle, -1);
    EXPECT_FALSE(fresh.keep);

    session.world().movies[9].name = "BIKER_BUSINESSES";  // loaded: the game draws only a loaded movie
    bm::drawMovieFullScreen(bm::MovieHandle{9, false});
    const auto draw = session.calls().last(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN);
    ASSERT_TRUE(draw);
    // Slot 0 carries the handle, so the checks start at slot 1.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(draw->i(k), 255);
    EXPECT_EQ(draw->i(5), 0);
}

TEST_F(GameUtilities, ContactPictureIsRequestedOnceAndWaitedFor) {
    const int startFrame = session.frame();
    // The helper lets frames pass by itself until the dictionary is loaded, so its caller needs no
    // waiting loop.
    const bm::ContactPicture picture = bm::ensureContactPicture();
    EXPECT_EQ(picture.dictionary, "char_ljt");
    EXPECT_GE(session.frame() - startFrame, 2);  // the dictionary took its load time
    ASSERT_EQ(session.calls().count(n::REQUEST_STREAMED_TEXTURE_DICT), 1u);
    const auto request = session.calls().first(n::REQUEST_STREAMED_TEXTURE_DICT);
    EXPECT_EQ(request->text(0), "char_ljt");
    EXPECT_EQ(request->slot(1), 0u);
    // Once loaded, nothing is requested again and no frame passes.
    const int loadedFrame = session.frame();
    bm::ensureContactPicture();
    EXPECT_EQ(session.frame(), loadedFrame);
    EXPECT_EQ(session.calls().count(n::REQUEST_STREAMED_TEXTURE_DICT), 1u);
}

TEST(Colours, AlphaDefaultsToOpaque) {
    const bm::Colour c = bm::makeColour(10, 20, 30);
    EXPECT_EQ(c.red, 10);
    EXPECT_EQ(c.green, 20);
    EXPECT_EQ(c.blue, 30);
    EXPECT_EQ(c.alpha, 255);
    EXPECT_EQ(bm::makeColour(1, 2, 3, 4).alpha, 4);
}

}  // namespace
