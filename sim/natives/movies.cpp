// Scaleform movies: loading, drawing, release.
#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerMovieNatives() {
    namespace n = bm::native;
    setHandler(n::HAS_SCALEFORM_MOVIE_LOADED, [](NativeCall& c) {
        auto it = world().movies.find(c.i(0));
        c.retBool(it != world().movies.end() && !it->second.released && currentFrame() >= it->second.loadedFrame);
    });
    setHandler(n::DRAW_SCALEFORM_MOVIE_FULLSCREEN, [](NativeCall& c) {
        auto it = world().movies.find(c.i(0));
        if (it != world().movies.end()) ++it->second.fullScreenDraws;
    });
    setHandler(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        int* handle = c.p<int>(0);
        if (!handle) return;
        auto it = world().movies.find(*handle);
        if (it != world().movies.end()) it->second.released = true;
    });
}

}  // namespace sim
