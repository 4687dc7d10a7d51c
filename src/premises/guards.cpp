/*
 * Gives the warehouse one bouncer tied to the security upgrade, and sets a list of peds to guard
 * where they stand. The handle in premisesGuard() links creation and deletion: creation fills it,
 * deletion clears it, and 0 means there is nobody to delete.
 */
#include "premises/guards.h"

#include "business/business_state.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "premises/staff.h"

namespace bm {
namespace {

constexpr std::uint32_t kGuardModel = 0xF161D212u;
constexpr Vector3 kGuardPosition(1103.213f, -3197.946f, -38.993435f);
constexpr Vector3 kGuardRotation(0.0f, 0.0f, 77.34657f);
constexpr const char* kGuardDictionary = "mini@strip_club@idles@bouncer@base";
constexpr const char* kGuardClip = "base";

}  // namespace

void createPremisesGuard() {
    if (!business().securityUpgrade) return;
    // Kept from its creation on, so a fault in its set-up still leaves it to deletePremisesGuard.
    const std::int32_t ped = createPed(kGuardModel, kGuardPosition, kGuardRotation.z, premisesGuard().ped);
    if (ped == 0) return;  // the guard's model never loaded
    markMissionEntity(ped);
    makePassive(ped);
    if (!loadAnimDict(kGuardDictionary)) return;  // the guard stands without the idle
    // The scene uses the same position and rotation the guard was created with, so the idle plays
    // on his spot.
    const std::int32_t scene = sceneAtClipStart(kGuardPosition, kGuardRotation, kGuardDictionary, kGuardClip);
    invoke(native::TASK_SYNCHRONIZED_SCENE, ped, scene, kGuardDictionary, kGuardClip, 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    invoke(native::SET_SYNCHRONIZED_SCENE_LOOPED, scene, 1);
}

void deletePremisesGuard() {
    PremisesGuard& guard = premisesGuard();
    if (guard.ped == 0) return;
    invoke(native::DELETE_PED, &guard.ped);
    // Zeroing the handle makes a second call return early instead of deleting a stale ped.
    guard.ped = 0;
}

void setGuardScenario(const std::vector<std::int32_t>& peds) {
    for (const std::int32_t ped : peds) {
        // Position and heading are read per ped, so each one guards its own spot and facing.
        const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, ped, 1);
        const float heading = invoke<float>(native::GET_ENTITY_HEADING, ped);
        invoke(native::TASK_STAND_GUARD, ped, at.x, at.y, at.z, heading, "WORLD_HUMAN_GUARD_STAND");
    }
}

}  // namespace bm
