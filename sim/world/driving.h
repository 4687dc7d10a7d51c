// Peds that drive about on their own: the game's wander task, kept per ped. The simulated world
// does not move them; a scenario puts a ped (with the vehicle it sits in) where it has driven to.
#pragma once

#include <map>

#include "world.h"

namespace sim {

struct DriveWander {
    int vehicle = 0;
    float speed = 0;
    int style = 0;
};

// ped -> its wander order, while it has one.
std::map<int, DriveWander>& wanderingDrivers();
void resetDriving();

// The ped with the index among the peds besides the player, in order of creation (0 the first);
// 0 when there are not that many.
int pedWithIndex(int index);

// Moves the ped to the point; a ped in a vehicle takes the vehicle and everyone in it along.
void putPed(int ped, const Vec3& at);

}  // namespace sim
