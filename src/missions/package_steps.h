// Steps the package missions share once the carrier has been found: the package dropped where the
// carrier lies, its collection, and the attacker vehicles sent after a player who drives it home.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

// The package pickup made at the point: appended to missionPickups, and its object, asked once
// now, to pickupObjects. Returns the pickup.
std::int32_t dropMissionPackage(const Vector3& where);
// True while the object of the package (missionPickups element 0) still lies in the world.
bool missionPackageStillThere();
// The package was collected: its entries become 0.
void forgetMissionPackage();

// A blip at the point with its route on and shown at long distance.
int addRouteBlip(const Vector3& point);

// While the carrier's health is not 0, false. In the frame it reads 0: the package pickup where
// the carrier lies (missionPickups), missionBlips element 0 a flashing blip on it, named timer 0
// restarted; true.
bool dropPackageWhereCarrierLies(std::int32_t carrier);

// One frame of the package waiting to be picked up: the help text for 4 s after the drop and the
// objective. Once the pickup's object is gone: `onCollected` (may be null), the collection notice,
// the package forgotten and its blip replaced by a route blip to the premises door, named timer 0
// restarted; true.
bool runPackageCollectStep(void (*onCollected)());

// While the player sits in any vehicle, no attacker vehicle is active and named timer 0 shows
// more than 5000 ms: named timer 0 restarted and `vehicles` attacker vehicles sent, each with a
// driver only.
void runVehicleAttackerWaves(std::int32_t vehicles, std::uint32_t pedModel, std::uint32_t vehicleModel);

// One attacker vehicle with `passengers` passengers, the way every mission sends them; its crew is
// cleaned up beyond 300 m and its blips fully visible within 300 m.
void sendAttackerVehicle(std::uint32_t pedModel, std::int32_t passengers, std::uint32_t vehicleModel);

}  // namespace bm
