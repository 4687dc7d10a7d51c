// The scripted cameras the game keeps, and the one it renders through.
#include "cameras.h"

namespace sim {

CameraState& cameraState() {
    static CameraState state;
    return state;
}

void resetCameras() { cameraState() = CameraState{}; }

const Camera* renderedCamera() {
    const CameraState& s = cameraState();
    if (!s.rendering) return nullptr;
    const Camera* found = nullptr;
    for (const auto& [handle, cam] : s.cameras) {
        if (cam.active) found = &cam;
    }
    return found;
}

}  // namespace sim
