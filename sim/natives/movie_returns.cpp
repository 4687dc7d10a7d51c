// Scaleform method calls closed with a return value, and the answers a frame or more later.
#include "world/movie_returns.h"

#include <algorithm>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/movies.h"
#include "world/world.h"

namespace sim {

namespace {

// Closes a movie method call that expects an answer, and hands the answer out once its frame has
// come. Closing takes the call left open by the movie handlers, files it under its movie, and
// stores a value under a new handle. The script then polls that handle and reads the integer. This
// helper returns null both for an unknown handle and for an answer not yet due.
const MovieReturnValue* readyValue(int handle) {
    const auto& values = movieReturns().values;
    auto it = values.find(handle);
    if (it == values.end() || currentFrame() < it->second.readyFrame) return nullptr;
    return &it->second;
}

}  // namespace

void registerMovieReturnNatives() {
    namespace n = bm::native;
    // Closes the open method call like END_SCALEFORM_MOVIE_METHOD and hands out the answer's handle.
    setHandler(n::END_SCALEFORM_MOVIE_METHOD_RETURN_VALUE, [](NativeCall& c) {
        MovieCallInProgress& progress = world().movieCalls.open;
        if (!progress.call) return;
        MovieReturns& r = movieReturns();
        MovieReturnValue value;
        value.movie = progress.movie;
        // The method name is copied now because the call itself is moved away below.
        value.method = progress.call->method;
        if (value.method == "GET_CURRENT_SELECTION") {
            auto it = r.currentSelection.find(progress.movie);
            // A movie with no selection on record answers 0. Other methods keep the default value.
            value.value = it == r.currentSelection.end() ? 0 : it->second;
        }
        // At least one frame always passes: at frame 50 a delay of 0 gives 51 and a delay of 3
        // gives 53.
        value.readyFrame = currentFrame() + std::max(1, r.delayFrames);
        Movie* movie = findMovie(progress.movie);
        if (movie) world().movieCalls.byMovie[progress.movie].push_back(std::move(*progress.call));
        // Moving from an optional's content leaves it engaged, so without this reset a later END
        // would file an emptied call.
        progress.call.reset();
        if (!movie || movie->released) return;  // a movie that is gone answers nothing
        const int handle = r.nextHandle++;
        r.values.emplace(handle, std::move(value));
        c.ret(handle);
    });
    setHandler(n::IS_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_READY,
               [](NativeCall& c) { c.retBool(readyValue(c.i(0)) != nullptr); });
    setHandler(n::GET_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_INT, [](NativeCall& c) {
        auto& values = movieReturns().values;
        auto it = values.find(c.i(0));
        // The readiness test is repeated here because readyValue gives const access and the read
        // has to be counted.
        if (it == values.end() || currentFrame() < it->second.readyFrame) return;
        ++it->second.reads;
        ++movieReturns().valuesRead;
        // The value stays stored, so the same handle can be read more than once.
        c.ret(it->second.value);
    });
}

}  // namespace sim
