// The player: control and integer statistics (the characters' cash).
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerPlayerNatives() {
    namespace n = bm::native;
    // The player is player 0 (PLAYER_ID).
    setHandler(n::SET_PLAYER_CONTROL, [](NativeCall& c) {
        if (c.i(0) != 0) return;
        world().playerState.control = c.b(1);
        world().playerState.lastControlFlags = c.i(2);
    });
    // A statistic the game does not have reads false and leaves the out value alone; so does every
    // read while the statistics are not to be read.
    setHandler(n::STAT_GET_INT, [](NativeCall& c) {
        if (world().playerState.statReadsFail) return;
        auto it = world().playerState.stats.find(c.u(0));
        if (it == world().playerState.stats.end()) return;
        if (int* out = c.p<int>(1)) *out = it->second;
        c.retBool(true);
    });
    setHandler(n::STAT_SET_INT, [](NativeCall& c) {
        auto it = world().playerState.stats.find(c.u(0));
        if (it == world().playerState.stats.end()) return;
        it->second = c.i(1);
        c.retBool(true);
    });
}

}  // namespace sim
