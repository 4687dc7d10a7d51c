// The road network near a point.
#pragma once

#include "host/vector3.h"

namespace bm {

// The nearest road node with its heading (rotation (0, 0, heading)); when the game finds none, a
// fixed fallback transform, position (2016, 2017, 0) and rotation (52200, 52201, 88840).
Transform roadNodeNear(const Vector3& point);
// True when the transform is that fallback: the game found no road node.
bool isRoadNodeFallback(const Transform& node);

}  // namespace bm
