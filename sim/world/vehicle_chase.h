// Attacker vehicles coming after their target: a ped driving a vehicle under a chase task closes
// in on the one it chases (a world tick), taking its vehicle and everyone in it along.
#pragma once

#include <vector>

namespace sim {

// Metres a second a chasing vehicle closes in, and how near it comes.
inline constexpr float kChaseSpeed = 20.0f;
inline constexpr float kChaseCloseDistance = 12.0f;

// The vehicles whose living driver is chasing `target` now, in order of their handles.
std::vector<int> vehiclesChasing(int target);

// Installs the tick (called with the other native registrations).
void registerVehicleChase();

}  // namespace sim
