// Creating peds, vehicles, objects and pickups; each creator that needs a model loads it first
// (yielding frames while the game streams it) and lets the game release it afterwards. A model
// that does not load within the asset wait's limit gives no entity: the creator returns 0.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

// A ped of type 26; not marked as the script's (callers do that).
int createPed(std::uint32_t model, const Vector3& position, float heading);
// A ped of `pedType` in the vehicle's driver seat.
int createPedInVehicle(int vehicle, std::uint32_t model, int pedType);
// 0 when the game has no such model (nothing is requested then). Heading -1 leaves it at 0.
// `extra` unfreezes the vehicle and makes it dynamic.
int createVehicle(std::uint32_t model, const Vector3& position, float heading, bool extra);
// An object already belonging to the script. Position x -1: the player's position; rotation x -1:
// no rotation.
int createObject(std::uint32_t model, const Vector3& position, const Vector3& rotation);
// A portable package pickup.
int createPackagePickup(const Vector3& position);
// Makes the entity belong to the script; returns it, so the call can wrap a creation (a 0 from a
// creation that failed is passed through untouched).
int markMissionEntity(int entity);

}  // namespace bm
