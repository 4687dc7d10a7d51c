// The ground marker that shows where to stand or drive, and removing map blips.
#pragma once

#include "host/game_utilities.h"
#include "host/vector3.h"

namespace bm {

// One frame of a marker of type 1 (a flat cylinder) at the position, facing the camera.
void drawMarker(const Vector3& position, float width, float height, const Colour& colour);
// Clears the blip's sprite, alpha, route and display, then removes it; 0 (no blip) asks nothing.
// Callers reset their handle.
void removeBlip(int blip);

}  // namespace bm
