// Scripted cameras: created by name, placed, rotated, given spline nodes, activated, rendered
// through and destroyed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "world.h"

namespace sim {

struct SplineNode {
    Vec3 position;
    Vec3 rotation;
    int durationMs = 0;
    int smoothing = 0;
    int rotationOrder = 0;
};

struct Camera {
    std::string name;
    Vec3 position;
    Vec3 rotation;
    int rotationOrder = 2;
    bool active = false;
    float fov = 50.0f;
    float splinePhase = 0.0f;
    std::vector<SplineNode> nodes;
};

struct CameraState {
    std::map<int, Camera> cameras;  // live cameras; destroying one erases it
    int nextCamera = firstHandle(HandleKind::Camera);
    int created = 0;
    // RENDER_SCRIPT_CAMS: the game draws through the active scripted camera while this holds.
    bool rendering = false;
    bool renderEase = false;
    // The player's own camera looks back over the shoulder.
    bool gameplayLookingBehind = false;
};

CameraState& cameraState();
void resetCameras();
// The camera the game renders through: the last one activated while rendering is on, if any.
const Camera* renderedCamera();

}  // namespace sim
