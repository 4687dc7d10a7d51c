#include "natives/register_all.h"

namespace sim {

void registerAllNatives() {
    registerSystemNatives();
    registerEntityNatives();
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
    registerPickupNatives();
    registerZoneBlipNatives();
    registerMissionPedNatives();
    registerParticleEffectNatives();
    registerVehicleNatives();
    registerPortablePickupNatives();
}

}  // namespace sim
