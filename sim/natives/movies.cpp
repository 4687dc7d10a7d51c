// Scaleform movies: requested by name and loaded a couple of frames later; drawing; method calls
// with their int, float, bool, text and player-name arguments recorded per movie; release.
#include "world/movies.h"

#include <limits>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

namespace {

// Tracks Scaleform movies from request to release and records the method calls made on them. A
// call is built in one world-wide slot: BEGIN opens it, each parameter handler appends to it in
// order, and END files it under its movie. A text argument has its own begin and end inside that
// span, with the world's open text holding it meanwhile. Each request hands out a new handle, even
// for a name requested before.
void requestMovie(NativeCall& c) {
    const int handle = world().nextMovie++;
    Movie movie;
    movie.name = c.str(0);
    // A removed movie still gets a handle, but its load frame is the largest int, so a script
    // waiting for it keeps waiting.
    movie.loadedFrame = world().removedMovies.count(movie.name) ? std::numeric_limits<int>::max()
                                                                : currentFrame() + world().loadDelayFrames;
    world().movies.emplace(handle, std::move(movie));
    c.ret(handle);
}

void addArgument(MovieArgument argument) {
    auto& open = world().movieCalls.open.call;
    // An argument sent while no call is open is dropped.
    if (open) open->args.push_back(std::move(argument));
}

}  // namespace

void registerMovieNatives() {
    namespace n = bm::native;
    setHandler(n::REQUEST_SCALEFORM_MOVIE, requestMovie);
    setHandler(n::REQUEST_SCALEFORM_MOVIE_INSTANCE, requestMovie);
    setHandler(n::HAS_SCALEFORM_MOVIE_LOADED, [](NativeCall& c) { c.retBool(movieLoaded(c.i(0))); });
    setHandler(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN, [](NativeCall& c) {
        if (Movie* movie = findMovie(c.i(0))) {
            // Draws are counted without asking whether the movie has loaded.
            ++movie->fullScreenDraws;
            movie->fullScreenFrame = currentFrame();
        }
    });
    setHandler(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        // The argument points at the script's handle variable, not the handle itself. The variable
        // is left unchanged.
        int* handle = c.p<int>(0);
        if (!handle) return;
        // Release only marks the movie; its entry stays, and closing a call for a return value
        // checks this mark.
        if (Movie* movie = findMovie(*handle)) movie->released = true;
    });

    // A call on a movie the game does not know is dropped.
    setHandler(n::BEGIN_SCALEFORM_MOVIE_METHOD, [](NativeCall& c) {
        world().movieCalls.open.movie = c.i(0);
        // A BEGIN before the previous call was closed replaces it, and the arguments gathered so
        // far are lost.
        world().movieCalls.open.call = MovieMethodCall{currentFrame(), c.str(1), {}};
        // The call is open even when this answers false, so later parameters are still gathered.
        c.retBool(movieLoaded(c.i(0)));
    });
    setHandler(n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, [](NativeCall& c) {
        MovieArgument a;
        a.kind = MovieArgument::Kind::Int;
        a.i = c.i(0);
        addArgument(std::move(a));
    });
    setHandler(n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_FLOAT, [](NativeCall& c) {
        MovieArgument a;
        a.kind = MovieArgument::Kind::Float;
        a.f = c.f(0);
        addArgument(std::move(a));
    });
    setHandler(n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_BOOL, [](NativeCall& c) {
        MovieArgument a;
        a.kind = MovieArgument::Kind::Bool;
        // Only the low byte of the slot counts as the bool: 0x100 reads as false and 0x101 as
        // true.
        a.b = (c.u(0) & 0xFF) != 0;
        addArgument(std::move(a));
    });
    setHandler(n::SCALEFORM_MOVIE_METHOD_ADD_PARAM_TEXTURE_NAME_STRING, [](NativeCall& c) {
        MovieArgument a;
        a.kind = MovieArgument::Kind::PlayerName;
        a.text = c.str(0);
        addArgument(std::move(a));
    });
    // A text argument is a text command: its components go through the text handlers.
    setHandler(n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, [](NativeCall& c) {
        world().openText = ScreenText{c.str(0), {}, {}, 0};
    });
    setHandler(n::END_TEXT_COMMAND_SCALEFORM_STRING, [](NativeCall&) {
        auto& open = world().openText;
        // An END with no open text adds no argument.
        if (!open) return;
        MovieArgument a;
        a.kind = MovieArgument::Kind::Text;
        a.text = open->text;
        a.format = open->format;
        a.components = std::move(open->components);
        // The text slot is emptied even if no method call is open to take the argument, so it
        // cannot leak into the next text command.
        open.reset();
        addArgument(std::move(a));
    });
    setHandler(n::END_SCALEFORM_MOVIE_METHOD, [](NativeCall&) {
        MovieCallInProgress& progress = world().movieCalls.open;
        if (!progress.call) return;
        // Calls are kept in the order they were closed; one whose movie is not found is discarded
        // by the reset below.
        if (findMovie(progress.movie)) world().movieCalls.byMovie[progress.movie].push_back(std::move(*progress.call));
        progress.call.reset();
    });
}

}  // namespace sim
