// The game timer and frame count, distances and script settings.
#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerSystemNatives() {
    namespace n = bm::native;
    setHandler(n::GET_GAME_TIMER, [](NativeCall& c) { c.ret(gameTime()); });
    setHandler(n::GET_FRAME_COUNT, [](NativeCall& c) { c.ret(currentFrame()); });
    setHandler(n::SET_THIS_SCRIPT_CAN_BE_PAUSED, [](NativeCall& c) {
        world().scriptCanBePaused = c.b(0);
        // Counts the calls themselves, including those that set the value it already had.
        ++world().pausableCalls;
    });
    setHandler(n::VDIST, [](NativeCall& c) {
        const double dx = c.f(0) - c.f(3), dy = c.f(1) - c.f(4), dz = c.f(2) - c.f(5);
        // The squares are summed in double and narrowed to float on return. From (0, 0, 0) to (3,
        // 4, 0) the sum is 25 and the result 5.
        c.retFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
    });
    setHandler(n::VDIST2, [](NativeCall& c) {
        const double dx = c.f(0) - c.f(3), dy = c.f(1) - c.f(4), dz = c.f(2) - c.f(5);
        // No root is taken: the same two points give 25, to be compared with a squared distance.
        c.retFloat(static_cast<float>(dx * dx + dy * dy + dz * dz));
    });
}

}  // namespace sim
