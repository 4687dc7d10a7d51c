// Pickups in the simulated game: each pickup stands in the world as an object, the thing the
// player walks over. Walking over it on foot collects it: the object and the pickup are gone from
// the world, as they are in the game once taken.
#pragma once

#include <vector>

#include "world.h"

namespace sim {

// The player collects a pickup within this distance of it, on foot and alive.
inline constexpr float kPickupReach = 1.5f;

struct CollectedPickup {
    int pickup = 0;
    std::uint32_t kind = 0;
    Vec3 position;
    int frame = 0;
};

// Gives a new pickup its object.
void attachPickupObject(int pickup);
// The pickups still in the world, in order of creation.
std::vector<int> pickupsInWorld();
// Every pickup the player has collected in this session, in order.
const std::vector<CollectedPickup>& collectedPickups();
void resetPickups();

}  // namespace sim
