// Ped behaviour settings (config flags, ranges, targeting, invincibility) and standing-guard
// orders, kept per ped so a test can read how a ped was set up. A standing-guard order names one
// of the game's guard scenarios; a name the game does not have is a rule fault, and the ped gets
// no guard behaviour from it.
#include <string_view>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/ped_state.h"
#include "world/rules.h"

namespace sim {
namespace {

// Records the setting under the native's hash with its first value (the second slot).
void record(NativeCall& c) { pedState().settings[c.i(0)][c.hash] = c.slot(1); }

// The scenarios the game's own scripts give a ped standing guard.
constexpr std::string_view kGuardScenarios[] = {
    "WORLD_HUMAN_GUARD_STAND",
    "WORLD_HUMAN_GUARD_STAND_ARMY",
    "WORLD_HUMAN_SECURITY_SHINE_TORCH",
};

bool knownGuardScenario(std::string_view name) {
    for (const std::string_view known : kGuardScenarios) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

void registerPedBehaviourNatives() {
    namespace n = bm::native;
    setHandler(n::SET_PED_CONFIG_FLAG, [](NativeCall& c) { pedState().configFlags[c.i(0)][c.i(1)] = c.b(2); });
    for (std::uint64_t hash : {n::SET_PED_CAN_EVASIVE_DIVE,
                               n::SET_PED_CAN_RAGDOLL_FROM_PLAYER_IMPACT,
                               n::SET_TREAT_AS_AMBIENT_PED_FOR_DRIVER_LOCKON,
                               n::SET_PED_CAN_RAGDOLL,
                               n::SET_PED_HEARING_RANGE,
                               n::SET_PED_SEEING_RANGE,
                               n::SET_ENTITY_IS_TARGET_PRIORITY,
                               n::SET_PED_CAN_BE_TARGETED_WITHOUT_LOS,
                               n::SET_PED_AS_ENEMY,
                               n::SET_PED_CAN_BE_TARGETTED,
                               n::SET_PED_KEEP_TASK,
                               n::TASK_SET_BLOCKING_OF_NON_TEMPORARY_EVENTS,
                               n::SET_ENTITY_INVINCIBLE,
                               n::DISABLE_PED_PAIN_AUDIO,
                               n::SET_PED_COMBAT_ABILITY,
                               n::SET_PED_COMBAT_MOVEMENT,
                               n::SET_PED_ACCURACY,
                               n::SET_PED_DROPS_WEAPONS_WHEN_DEAD,
                               n::SET_PED_MONEY,
                               n::SET_PED_TARGET_LOSS_RESPONSE,
                               n::SET_PED_AI_BLIP_HAS_CONE,
                               n::SET_PED_VISUAL_FIELD_PERIPHERAL_RANGE,
                               n::SET_PED_VISUAL_FIELD_CENTER_ANGLE,
                               n::SET_PED_VISUAL_FIELD_MIN_ANGLE,
                               n::SET_PED_VISUAL_FIELD_MAX_ANGLE,
                               n::SET_PED_DIES_WHEN_INJURED,
                               n::SET_PED_TO_INFORM_RESPECTED_FRIENDS,
                               n::SET_ALLOW_LOCKON_TO_PED_IF_FRIENDLY,
                               n::SET_PED_HIGHLY_PERCEPTIVE,
                               n::SET_CURRENT_PED_VEHICLE_WEAPON,
                               n::SET_DRIVER_ABILITY,
                               n::SET_DRIVER_AGGRESSIVENESS,
                               n::SET_PED_FIRING_PATTERN,
                               n::SET_PED_ARMOUR}) {
        setHandler(hash, record);
    }
    setHandler(n::TASK_STAND_GUARD, [](NativeCall& c) {
        const std::string scenario = c.str(5);
        if (!knownGuardScenario(scenario)) {
            ruleFault(Rule::UnknownScenario, "TASK_STAND_GUARD", "the game has no scenario \"" + scenario + "\"");
            return;
        }
        pedState().standGuard[c.i(0)] = StandGuard{Vec3{c.f(1), c.f(2), c.f(3)}, c.f(4), scenario};
    });
}

}  // namespace sim
