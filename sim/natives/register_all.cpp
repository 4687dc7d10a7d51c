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
    registerStreamingNatives();
    registerPlayerNatives();
    registerHudNatives();
    registerGraphicsNatives();
    registerPathfindNatives();
    registerMovieReturnNatives();
    registerScreenSettingNatives();
}

}  // namespace sim
