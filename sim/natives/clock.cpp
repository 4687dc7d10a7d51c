// The in-game clock (hour, minute, day of the week) and the integer-to-float conversion the
// phone's title bar uses.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerClockNatives() {
    namespace n = bm::native;
    setHandler(n::GET_CLOCK_HOURS, [](NativeCall& c) { c.ret(world().phone.clock.hour); });
    setHandler(n::GET_CLOCK_MINUTES, [](NativeCall& c) { c.ret(world().phone.clock.minute); });
    setHandler(n::GET_CLOCK_DAY_OF_WEEK, [](NativeCall& c) { c.ret(world().phone.clock.dayOfWeek); });
    setHandler(n::TO_FLOAT, [](NativeCall& c) { c.retFloat(static_cast<float>(c.i(0))); });
}

}  // namespace sim
