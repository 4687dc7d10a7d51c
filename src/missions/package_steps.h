// Steps the package missions share once the carrier has been found: the package dropped where the
// carrier lies, its collection, and the attacker vehicles sent after a player who drives it home.
#pragma once

#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_record.h"

namespace bm {

// The named timer restarted as a mission step begins (the package dropped or collected, the gang
// spawned, the truck boarded): the step's help text shows for its first seconds, and the vehicle
// attacker waves are spaced by it.
inline constexpr std::int32_t kStepTimer = 0;

// The package missions' shared slots: the package's pickup, and the package's blip (the route
// blip to the premises door once it is collected).
inline constexpr PickupSlot kPackagePickup{0};
inline constexpr BlipSlot kPackageBlip{0};

// The package pickup made at the point, appended to missionPickups. Returns the pickup.
std::int32_t dropMissionPackage(const Vector3& where);
// True until the player has taken the package (kPackagePickup), as the game answers of the pickup.
// The pickup makes its object only while the player is near and never in the frame it is made,
// so the object's absence says nothing: a package dropped far away waits until the player comes.
bool missionPackageStillThere();
// The package was collected: its entry becomes 0, so the clean-up leaves it to the game.
void forgetMissionPackage();

// How the package steps of a mission go. The defaults are the carrier missions'.
struct PackageSteps {
    // kStepTimer restarted at the drop and at the collection, and the help text shown for 4 s
    // after the drop.
    bool timedHelp = true;
    void (*onCollected)() = nullptr;  // runs first once the package is collected
};

// The package pickup at the point (kPackagePickup) and a flashing blip on it in kPackageBlip.
void dropPackageWithBlip(const Vector3& where, const PackageSteps& steps);

// While the carrier's health is not 0, false. In the frame it reads 0: the package dropped with its
// blip where the carrier lies; true.
bool dropPackageWhereCarrierLies(std::int32_t carrier);

// One frame of the package waiting to be picked up: the help text (when timed) and the objective.
// Once the player has taken the package: `onCollected`, the collection notice, the package forgotten
// and its blip replaced by a route blip to the premises door; true.
bool runPackageCollectStep(const PackageSteps& steps);
// The same with the default steps and the given `onCollected` (may be null).
bool runPackageCollectStep(void (*onCollected)());

// While the player sits in any vehicle, no attacker vehicle is active and kStepTimer shows
// more than 5000 ms: kStepTimer restarted and `vehicles` attacker vehicles sent, each with a
// driver only.
void runVehicleAttackerWaves(std::int32_t vehicles, std::uint32_t pedModel, std::uint32_t vehicleModel);

// One attacker vehicle with `passengers` passengers, the way every mission sends them; its crew is
// cleaned up beyond 300 m and its blips fully visible within 300 m.
void sendAttackerVehicle(std::uint32_t pedModel, std::int32_t passengers, std::uint32_t vehicleModel);

}  // namespace bm
