// Movie method calls: each argument goes out as its tag says, and the game records the call.
#include "ui/movie_call.h"

#include <gtest/gtest.h>

#include "host/invoke.h"
#include "sim_fixture.h"
#include "world/movies.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

class MovieCall : public SimTest {};

// The loaded query is false in the frame of the request and after one more frame, and true after
// the second. Code that calls methods on a movie has to wait that long.
TEST_F(MovieCall, AMovieLoadsTwoFramesAfterItsRequest) {
    const int movie = bm::invoke<int>(n::REQUEST_SCALEFORM_MOVIE, "BIKER_BUSINESSES");
    EXPECT_EQ(sim::movieNamed("BIKER_BUSINESSES"), movie);
    EXPECT_FALSE(bm::invoke<bool>(n::HAS_SCALEFORM_MOVIE_LOADED, movie));
    session.runFrames(1);
    EXPECT_FALSE(bm::invoke<bool>(n::HAS_SCALEFORM_MOVIE_LOADED, movie));
    session.runFrames(1);
    EXPECT_TRUE(bm::invoke<bool>(n::HAS_SCALEFORM_MOVIE_LOADED, movie));
    // The release takes the address of the handle, unlike the query, which takes its value.
    bm::invoke(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, &movie);
    EXPECT_FALSE(bm::invoke<bool>(n::HAS_SCALEFORM_MOVIE_LOADED, movie));
}

TEST_F(MovieCall, EveryTagIsSentAsItsKindOfArgument) {
    const int movie = bm::invoke<int>(n::REQUEST_SCALEFORM_MOVIE, "CELLPHONE_IFRUIT");
    session.runFrames(2);
    const std::string name = "Contact";
    const std::size_t from = session.calls().size();
    // One argument for each alternative a MovieArg can hold, in the order of their tags, so the
    // position in this list is also the tag.
    bm::callMovieMethod(movie, "SET_DATA_SLOT",
                        {"literal", std::string("object"), 7, 0.25f, 2.5, true, bm::PlayerNameText{name}});

    // Thirteen calls: one to open, three for each of the two strings, one for each of the other
    // five arguments, and one to close. The player name goes out as a single parameter and not as
    // a text command, which is what tells it from an ordinary string.
    const std::vector<std::uint64_t> expected = {
        n::BEGIN_SCALEFORM_MOVIE_METHOD,
        n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING,
        n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
        n::END_TEXT_COMMAND_SCALEFORM_STRING,
        n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING,
        n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
        n::END_TEXT_COMMAND_SCALEFORM_STRING,
        n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT,
        n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_FLOAT,
        n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_FLOAT,
        n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_BOOL,
        n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_TEXTURE_NAME_STRING,
        n::END_SCALEFORM_MOVIE_METHOD,
    };
    // The whole sequence from the mark on is compared, so an extra or swapped call fails here
    // before the fixed offsets below are used.
    EXPECT_EQ(session.calls().hashes(from), expected);
    const auto begin = session.calls().at(from);
    EXPECT_EQ(begin.i(0), movie);
    EXPECT_EQ(begin.text(1), "SET_DATA_SLOT");
    EXPECT_EQ(session.calls().at(from + 1).text(0), "STRING");
    // Offset 10 is the bool: the opening call is 0, the strings take 1 to 6, the int 7 and the two
    // numbers 8 and 9. True has to arrive as exactly 1.
    EXPECT_EQ(session.calls().at(from + 10).slot(0), 1u);

    // From here on the test looks at what the simulated game put together from those calls, not at
    // the call log.
    const auto calls = sim::movieCallsOf(movie, "SET_DATA_SLOT");
    ASSERT_EQ(calls.size(), 1u);
    const auto& a = calls[0]->args;
    ASSERT_EQ(a.size(), 7u);
    using K = sim::MovieArgument::Kind;
    EXPECT_EQ(a[0].kind, K::Text);
    EXPECT_EQ(a[0].text, "literal");
    EXPECT_EQ(a[1].text, "object");
    EXPECT_EQ(a[2].kind, K::Int);
    EXPECT_EQ(a[2].i, 7);
    EXPECT_EQ(a[3].kind, K::Float);
    // 0.25 and 2.5 have exact binary forms, so plain equality holds even after narrowing.
    EXPECT_EQ(a[3].f, 0.25f);
    EXPECT_EQ(a[4].f, 2.5f);  // the double goes out narrowed to a float
    EXPECT_EQ(a[5].kind, K::Bool);
    EXPECT_TRUE(a[5].b);
    EXPECT_EQ(a[6].kind, K::PlayerName);
    EXPECT_EQ(a[6].text, "Contact");
}

TEST_F(MovieCall, ACallWithoutArgumentsAndTheTagsOfEachAlternative) {
    const int movie = bm::invoke<int>(n::REQUEST_SCALEFORM_MOVIE, "MIDSIZED_MESSAGE");
    session.runFrames(session.world().loadDelayFrames);  // the game takes calls of a loaded movie only
    // An empty list still has to open and close the call, or the game would record nothing.
    bm::callMovieMethod(movie, std::string("CLEAR"), std::vector<bm::MovieArg>{});
    ASSERT_EQ(sim::movieCalls(movie).size(), 1u);
    EXPECT_TRUE(sim::movieCalls(movie)[0].args.empty());
    // The literal has to land on tag 0. C++ also lets a pointer convert to bool, which would give
    // tag 5 and send true in place of the text. Likewise 1.0f and 1.0 must stay apart as tags 3
    // and 4.
    const bm::MovieArg tags[] = {"a", std::string("b"), 1, 1.0f, 1.0, false, bm::PlayerNameText{}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tags[i].tag(), i);
}

}  // namespace
