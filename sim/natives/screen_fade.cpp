// Screen fades that take their duration in game time.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

// Starts fades by writing the world's single Fade and answers the queries from it. A new fade
// replaces one still running.
void registerScreenFadeNatives() {
    namespace n = bm::native;
    setHandler(n::DO_SCREEN_FADE_OUT, [](NativeCall& c) {
        // Stores the end time before the start time: a 500 ms fade begun at 10000 is kept as
        // 10500, then 10000.
        world().fade = Fade{true, gameTime() + c.i(0), gameTime()};
    });
    setHandler(n::DO_SCREEN_FADE_IN, [](NativeCall& c) {
        world().fade = Fade{false, gameTime() + c.i(0), gameTime()};
    });
    setHandler(n::IS_SCREEN_FADED_OUT, [](NativeCall& c) { c.retBool(screenFadedOut()); });
    setHandler(n::IS_SCREEN_FADED_IN, [](NativeCall& c) { c.retBool(screenFadedIn()); });
    setHandler(n::IS_SCREEN_FADING_OUT, [](NativeCall& c) { c.retBool(screenFadingOut()); });
}

}  // namespace sim
