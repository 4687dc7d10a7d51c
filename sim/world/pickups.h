// Pickups in the simulated game, as the game's own scripts meet them. A pickup made with
// CREATE_PICKUP_ROTATE is a placement: it makes the object the player walks over only while the
// player is within the streaming range, and never in the frame it is made; the object goes away
// again when the player is farther. GET_PICKUP_OBJECT answers -1 while there is none. Walking over
// the object on foot collects the pickup: the object is gone, the pickup's handle stands (so
// HAS_PICKUP_BEEN_COLLECTED can answer) until REMOVE_PICKUP, and the game holds it from then on.
// Deleting only the object leaves the pickup, which makes a new one. Portable pickups are objects
// (portable_pickups.cpp) and stream with nothing.
#pragma once

#include <vector>

#include "world.h"

namespace sim {

// The player collects a pickup within this distance of it, on foot and alive.
inline constexpr float kPickupReach = 1.5f;
// A pickup makes its object while the player is within this distance of it, unless a scenario's
// `pickup range` line sets another: close enough that a package dropped by a kill at range
// (a sniper's, hundreds of metres off) has none until the player comes for it.
inline constexpr float kDefaultPickupStreamRange = 100.0f;

struct CollectedPickup {
    int pickup = 0;
    std::uint32_t kind = 0;
    Vec3 position;
    int frame = 0;
};

// The streaming range in force, and a new one (metres).
float pickupStreamRange();
void setPickupStreamRange(float metres);
// The pickups lying in the world (not collected, not removed; a portable pickup until collected),
// in order of creation, whether or not their object stands yet.
std::vector<int> pickupsInWorld();
// The pickups of pickupsInWorld whose object stands in the world now (portable pickups always).
int pickupObjectsStanding();
// Every pickup the player has collected in this session, in order.
const std::vector<CollectedPickup>& collectedPickups();
void resetPickups();

// The pickup's object, while it stands in the world; 0 while it has none.
int standingPickupObject(const Entity& pickup);
// Takes the pickup's object out of the world, if it has one standing.
void takeAwayPickupObject(Entity& pickup);
// Once a frame (a world tick): each pickup makes its object (from the frame after it was made)
// while the player is within the streaming range and loses it beyond; the player on foot, alive
// and within reach of a standing object (or a portable pickup) collects it.
void pickupTick();

}  // namespace sim
