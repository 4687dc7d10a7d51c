// The player: control, the weapon in hand and weapon switching, integer statistics (cash).
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerPlayerNatives() {
    namespace n = bm::native;
    setHandler(n::PLAYER_ID, [](NativeCall& c) { c.ret(world().playerState.playerId); });
    setHandler(n::SET_PLAYER_CONTROL, [](NativeCall& c) {
        if (c.i(0) != world().playerState.playerId) return;
        world().playerState.control = c.b(1);
        world().playerState.lastControlFlags = c.i(2);
    });
    setHandler(n::SET_CURRENT_PED_WEAPON, [](NativeCall& c) {
        if (c.i(0) == world().playerPed) world().playerState.weapon = c.u(1);
    });
    setHandler(n::SET_CAN_PED_SELECT_ALL_WEAPONS, [](NativeCall& c) {
        if (c.i(0) == world().playerPed) world().playerState.canSwitchWeapons = c.b(1);
    });
    // A statistic the game does not have reads false and leaves the out value alone.
    setHandler(n::STAT_GET_INT, [](NativeCall& c) {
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
