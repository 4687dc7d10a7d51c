/*
 * Installs the native handlers of all domains by calling their register functions one after
 * another. The order matters where one domain extends a handler that another sets.
 */
#include "natives/register_all.h"

#include "world/mission_world.h"
#include "world/vehicle_chase.h"

namespace sim {

void registerAllNatives() {
    registerSystemNatives();
    registerEntityNatives();
    registerVehicleNatives();
    registerCreationStamps();
    registerBlipNatives();
    registerScreenFadeNatives();
    registerDoorNatives();
    registerTextNatives();
    registerMovieNatives();
    registerCameraNatives();
    registerInteriorNatives();
    registerSceneNatives();
    registerPedMotionNatives();
    registerControlNatives();
    registerFrontendNatives();
    registerPedBehaviourNatives();
    registerTextureDictNatives();
    registerGameScriptNatives();
    registerDialogueTextNatives();
    registerConversationNatives();
    registerAudioNatives();
    registerClockNatives();
    registerPhoneNatives();
    registerStreamingNatives();
    registerPlayerNatives();
    registerHudNatives();
    registerGraphicsNatives();
    registerPathfindNatives();
    registerMovieReturnNatives();
    registerScreenSettingNatives();
    // Extends the CLEAR_PED_TASKS handlers that registerPedMotionNatives sets, so it has to come
    // after that call for clearing to end both the scenes and the combat.
    registerPedCombatNatives();
    registerPickupNatives();
    registerZoneBlipNatives();
    registerMissionPedNatives();
    registerVehicleChase();
    registerParticleEffectNatives();
    registerPortablePickupNatives();
}

}  // namespace sim
