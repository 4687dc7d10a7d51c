// Scripted cameras.
#include "world/cameras.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"

namespace sim {

namespace {

// Finds the camera whose handle is in the call's first slot. An unknown or destroyed handle gives
// null, and the setters below then do nothing.
Camera* camera(const NativeCall& c) {
    auto& cams = cameraState().cameras;
    auto it = cams.find(c.i(0));
    return it == cams.end() ? nullptr : &it->second;
}

}  // namespace

void registerCameraNatives() {
    namespace n = bm::native;
    setHandler(n::IS_GAMEPLAY_CAM_LOOKING_BEHIND,
               [](NativeCall& c) { c.retBool(cameraState().gameplayLookingBehind); });
    setHandler(n::CREATE_CAM, [](NativeCall& c) {
        CameraState& s = cameraState();
        // The lambda tells takeHandle which handles are in use, so that a new camera does not
        // collide with a living one.
        const int handle = takeHandle(s.nextCamera, HandleKind::Camera, [&](int h) { return s.cameras.count(h) > 0; });
        Camera cam;
        cam.name = c.str(0);
        s.cameras.emplace(handle, cam);
        // Counts creations, not living cameras: DESTROY_CAM does not lower it.
        ++s.created;
        c.ret(handle);
    });
    setHandler(n::SET_CAM_COORD, [](NativeCall& c) {
        if (Camera* cam = camera(c)) cam->position = Vec3{c.f(1), c.f(2), c.f(3)};
    });
    setHandler(n::SET_CAM_ROT, [](NativeCall& c) {
        if (Camera* cam = camera(c)) {
            cam->rotation = Vec3{c.f(1), c.f(2), c.f(3)};
            cam->rotationOrder = c.i(4);
        }
    });
    setHandler(n::ADD_CAM_SPLINE_NODE, [](NativeCall& c) {
        if (Camera* cam = camera(c)) {
            // Nodes are appended, so the order of the calls is the order of the spline.
            cam->nodes.push_back(
                SplineNode{Vec3{c.f(1), c.f(2), c.f(3)}, Vec3{c.f(4), c.f(5), c.f(6)}, c.i(7), c.i(8), c.i(9)});
        }
    });
    setHandler(n::SET_CAM_SPLINE_PHASE, [](NativeCall& c) {
        if (Camera* cam = camera(c)) cam->splinePhase = c.f(1);
    });
    setHandler(n::SET_CAM_FOV, [](NativeCall& c) {
        if (Camera* cam = camera(c)) cam->fov = c.f(1);
    });
    setHandler(n::SET_CAM_ACTIVE, [](NativeCall& c) {
        if (Camera* cam = camera(c)) {
            // Only one scripted camera is active at a time; activating one deactivates the rest.
            if (c.b(1)) {
                // This loop clears the chosen camera too, so its own flag has to be set
                // afterwards. Deactivating a camera skips the loop and leaves the others as they
                // are.
                for (auto& [handle, other] : cameraState().cameras) other.active = false;
            }
            cam->active = c.b(1);
        }
    });
    setHandler(n::RENDER_SCRIPT_CAMS, [](NativeCall& c) {
        cameraState().rendering = c.b(0);
        cameraState().renderEase = c.b(1);
    });
    // Only the camera goes; the rendering flag keeps its value. An unknown handle erases nothing.
    setHandler(n::DESTROY_CAM, [](NativeCall& c) { cameraState().cameras.erase(c.i(0)); });
}

}  // namespace sim
