// Installs every domain's native handlers. Each domain file defines one register function.
#pragma once

namespace sim {

void registerAllNatives();

void registerSystemNatives();
void registerEntityNatives();
void registerVehicleNatives();
// The ScriptState each entity and blip the plug-in makes was made in (mission_world.cpp).
void registerCreationStamps();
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
