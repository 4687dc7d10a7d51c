// Scaleform movies: release.
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerMovieNatives() {
    namespace n = bm::native;
    setHandler(n::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        int* handle = c.p<int>(0);
        if (!handle) return;
        auto it = world().movies.find(*handle);
        if (it != world().movies.end()) it->second.released = true;
    });
}

}  // namespace sim
