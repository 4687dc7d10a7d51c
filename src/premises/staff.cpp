/*
 * Prepares staff peds for a purely decorative role and works out where a looping scene must stand.
 * The two functions share no state. A caller first has its ped, then makes it passive, then asks
 * for the scene and gives the ped its clip in it.
 */
#include "premises/staff.h"

#include "host/invoke.h"

namespace bm {

// Leaves the ped standing but deaf to events: zero hearing and seeing ranges, and blocked
// non-temporary events, keep it from breaking off the task it is given afterwards.
void makePassive(std::int32_t ped) {
    invoke(native::SET_PED_CAN_EVASIVE_DIVE, ped, 0);
    invoke(native::SET_PED_CAN_RAGDOLL_FROM_PLAYER_IMPACT, ped, 0);
    for (int flag : {249, 185, 108, 106, 208, 202}) invoke(native::SET_PED_CONFIG_FLAG, ped, flag, 1);
    invoke(native::SET_TREAT_AS_AMBIENT_PED_FOR_DRIVER_LOCKON, ped, 1);
    invoke(native::SET_PED_CONFIG_FLAG, ped, 208, 1);
    invoke(native::SET_PED_CAN_RAGDOLL, ped, 0);
    invoke(native::SET_PED_HEARING_RANGE, ped, 0.0f);
    invoke(native::SET_PED_SEEING_RANGE, ped, 0.0f);
    invoke(native::SET_ENTITY_IS_TARGET_PRIORITY, ped, 0, 0.0f);
    invoke(native::SET_PED_CAN_BE_TARGETED_WITHOUT_LOS, ped, 0);
    invoke(native::SET_PED_AS_ENEMY, ped, 0);
    invoke(native::SET_PED_CAN_BE_TARGETTED, ped, 0);
    invoke(native::SET_PED_KEEP_TASK, ped, 1);
    invoke(native::TASK_SET_BLOCKING_OF_NON_TEMPORARY_EVENTS, ped, 1);
    invoke(native::SET_ENTITY_INVINCIBLE, ped, 1);
    invoke(native::DISABLE_PED_PAIN_AUDIO, ped, 1);
}

std::int32_t sceneAtClipStart(const Vector3& position, const Vector3& rotation, const std::string& dictionary,
                              const std::string& clip) {
    // The clip's own turn at its first frame, asked for at the origin with no rotation.
    // Subtracting it makes clip and scene add up to the wanted rotation: wanted 10 with a clip
    // turned by 90 gives a scene at -80.
    const GameVector offRot = invoke<GameVector>(native::GET_ANIM_INITIAL_OFFSET_ROTATION, dictionary, clip, 0.0f, 0.0f,
                                                 0.0f, 0.0f, 0.0f, 0.0f, 0, 2);
    const Vector3 rot(rotation.x - offRot.x, rotation.y - offRot.y, rotation.z - offRot.z);
    // Asked for with the corrected rotation, because the offset turns with the scene; so the
    // rotation has to be worked out first.
    const GameVector offPos = invoke<GameVector>(native::GET_ANIM_INITIAL_OFFSET_POSITION, dictionary, clip, 0.0f, 0.0f,
                                                 0.0f, rot.x, rot.y, rot.z, 0, 2);
    return invoke<std::int32_t>(native::CREATE_SYNCHRONIZED_SCENE, position.x - offPos.x, position.y - offPos.y,
                                position.z - offPos.z, rot.x, rot.y, rot.z, 2);
}

}  // namespace bm
