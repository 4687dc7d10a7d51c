// Ped behaviour settings (config flags, ranges, targeting, invincibility) and standing-guard
// orders, kept per ped so a test can read how a ped was set up.
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "ped_state.h"

namespace sim {
namespace {

// Records the setting under the native's hash with its first value (the second slot).
void record(NativeCall& c) { pedState().settings[c.i(0)][c.hash] = c.slot(1); }

}  // namespace

void registerPedBehaviourNatives() {
    namespace n = bm::native;
    setHandler(n::SET_PED_CONFIG_FLAG, [](NativeCall& c) { pedState().configFlags[c.i(0)][c.i(1)] = c.b(2); });
    for (std::uint64_t hash :
         {n::SET_PED_CAN_EVASIVE_DIVE, n::SET_PED_CAN_RAGDOLL_FROM_PLAYER_IMPACT,
          n::SET_TREAT_AS_AMBIENT_PED_FOR_DRIVER_LOCKON, n::SET_PED_CAN_RAGDOLL, n::SET_PED_HEARING_RANGE,
          n::SET_PED_SEEING_RANGE, n::SET_ENTITY_IS_TARGET_PRIORITY, n::SET_PED_CAN_BE_TARGETED_WITHOUT_LOS,
          n::SET_PED_AS_ENEMY, n::SET_PED_CAN_BE_TARGETTED, n::SET_PED_KEEP_TASK,
          n::TASK_SET_BLOCKING_OF_NON_TEMPORARY_EVENTS, n::SET_ENTITY_INVINCIBLE, n::DISABLE_PED_PAIN_AUDIO,
          n::SET_PED_FIRING_PATTERN, n::SET_PED_ARMOUR}) {
        setHandler(hash, record);
    }
    setHandler(n::TASK_STAND_GUARD, [](NativeCall& c) {
        pedState().standGuard[c.i(0)] = StandGuard{Vec3{c.f(1), c.f(2), c.f(3)}, c.f(4), c.str(5)};
    });
}

}  // namespace sim
