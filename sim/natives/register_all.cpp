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
    registerStreamingNatives();
    registerPlayerNatives();
    registerHudNatives();
    registerGraphicsNatives();
    registerPathfindNatives();
    registerCameraNatives();
    registerInteriorNatives();
    registerSceneNatives();
    registerPedMotionNatives();
    registerControlNatives();
    registerFrontendNatives();
    registerPedBehaviourNatives();
}

}  // namespace sim
