// Finding a world object of a model near a point.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

// Room for the handles of the world objects asked for.
inline constexpr int kWorldObjectCapacity = 1024;

// The nearest object of the model among the first 1024 world objects, or -1. Point x -1: the
// player's position. Of objects at the same distance the one the game lists first wins.
int nearestObjectOfModel(std::uint32_t model, const Vector3& point);

}  // namespace bm
