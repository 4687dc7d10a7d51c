// Creating peds, vehicles, objects and pickups; each creator that needs a model loads it first
// (yielding frames while the game streams it) and lets the game release it afterwards. A model
// that does not load within the asset wait's limit gives no entity: the creator returns 0.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "host/vector3.h"

namespace bm {

// Each creator takes `held`, the place in its caller's record where the entity is kept, and writes
// the game's answer there in the same step that creates it, before anything else is asked of it:
// a fault in the set-up that follows still leaves the entity to its caller's clean-up. A creation
// the game refused (0) is written as 0, which the clean-ups take for nothing held. The forms
// without `held` are for callers whose record is the answer itself.

// A ped of type 26; not marked as the script's (callers do that).
int createPed(std::uint32_t model, const Vector3& position, float heading, std::int32_t& held);
int createPed(std::uint32_t model, const Vector3& position, float heading);
// A ped of `pedType` in the vehicle's driver seat.
int createPedInVehicle(int vehicle, std::uint32_t model, int pedType, std::int32_t& held);
int createPedInVehicle(int vehicle, std::uint32_t model, int pedType);
// 0 when the game has no such model (nothing is requested then). Heading -1 leaves it at 0.
// `extra` unfreezes the vehicle and makes it dynamic.
int createVehicle(std::uint32_t model, const Vector3& position, float heading, bool extra, std::int32_t& held);
int createVehicle(std::uint32_t model, const Vector3& position, float heading, bool extra);
// An object already belonging to the script. Position x -1: the player's position; rotation x -1:
// no rotation.
int createObject(std::uint32_t model, const Vector3& position, const Vector3& rotation, std::int32_t& held);
int createObject(std::uint32_t model, const Vector3& position, const Vector3& rotation);
// A portable package pickup.
int createPackagePickup(const Vector3& position);
// Makes the entity belong to the script; returns it, so the call can wrap a creation (a 0 from a
// creation that failed is passed through untouched).
int markMissionEntity(int entity);

// What a mission cannot go on without could not be made (the game answered 0, or its model never
// loaded): thrown, so that the mission ends as a caught fault ends it, the fault's text naming
// what could not be made.
class CreationRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// `handle`, or CreationRefused "could not make WHAT" when it is 0.
int required(int handle, const char* what);

}  // namespace bm
