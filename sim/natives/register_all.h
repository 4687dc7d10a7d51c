// The register function of each domain's native handlers, one a domain file; registerAllNatives
// (script_host/native_call.h) calls them all.
#pragma once

#include "script_host/native_call.h"

namespace sim {

// Declares the functions that install the native handlers, domain by domain. Declaring one here
// has no effect until registerAllNatives calls it, so a new domain needs a line in both places.
// The order here is free, as the order of the calls decides which handlers are in place first.
// Some functions, such as those for ped motion and pickups, add a world tick as well.
void registerSystemNatives();
void registerEntityNatives();
void registerVehicleNatives();
void registerBlipNatives();
void registerScreenFadeNatives();
void registerDoorNatives();
void registerTextNatives();
void registerMovieNatives();
void registerStreamingNatives();
void registerPlayerNatives();
void registerHudNatives();
void registerGraphicsNatives();
void registerPathfindNatives();
void registerCameraNatives();
void registerInteriorNatives();
void registerSceneNatives();
void registerPedMotionNatives();
void registerControlNatives();
void registerFrontendNatives();
void registerPedBehaviourNatives();
void registerTextureDictNatives();
void registerMovieReturnNatives();
void registerScreenSettingNatives();
void registerGameScriptNatives();
void registerDialogueTextNatives();
void registerConversationNatives();
void registerAudioNatives();
void registerClockNatives();
void registerPhoneNatives();
void registerPedCombatNatives();
void registerPickupNatives();
void registerZoneBlipNatives();
void registerMissionPedNatives();
void registerParticleEffectNatives();
void registerPortablePickupNatives();

}  // namespace sim
