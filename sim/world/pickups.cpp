// The pickups of the simulated world: the object each makes near the player, and the player
// collecting them by walking over them.
#include "pickups.h"

#include <cmath>

#include "script_host/host.h"

namespace sim {
namespace {

struct PickupState {
    std::vector<CollectedPickup> collected;
    float streamRange = kDefaultPickupStreamRange;
};

PickupState& state() {
    static PickupState s;
    return s;
}

bool playerOnFootAndAlive() {
    const Entity* p = findEntity(world().playerPed);
    return p && p->health > 0 && (p->vehicle == 0 || !findEntity(p->vehicle));
}

void makeObject(Entity& pickup) {
    const int object = createEntity(EntityKind::Object, pickup.model, pickup.position, pickup.rotation.z);
    findEntity(object)->scriptHostEntity = true;
    pickup.pickupObject = object;
}

void collect(int handle, Entity& e) {
    state().collected.push_back(CollectedPickup{handle, e.pickupKind, e.position, currentFrame()});
    if (e.kind == EntityKind::Pickup) {
        takeAwayPickupObject(e);
        e.collected = true;
    } else {
        world().entities.erase(handle);  // a portable pickup is its object
    }
}

}  // namespace

int standingPickupObject(const Entity& pickup) {
    return pickup.pickupObject != 0 && findEntity(pickup.pickupObject) ? pickup.pickupObject : 0;
}

void takeAwayPickupObject(Entity& pickup) {
    if (const int object = standingPickupObject(pickup)) world().entities.erase(object);
    pickup.pickupObject = 0;
}

// Each pickup makes its object (from the frame after it was made) while the player
// is within the streaming range and loses it beyond; the player on foot, alive and within reach
// of a standing object (or a portable pickup) collects it.
void pickupTick() {
    const Vec3 at = player().position;
    const bool onFoot = playerOnFootAndAlive();
    for (const int handle : pickupsInWorld()) {
        Entity& e = world().entities.at(handle);
        const float distance = distanceBetween(e.position, at);
        if (e.kind == EntityKind::Pickup) {
            if (distance > state().streamRange) {
                takeAwayPickupObject(e);
                continue;
            }
            if (!standingPickupObject(e)) {
                if (currentFrame() <= e.madeFrame) continue;
                makeObject(e);
            }
        }
        if (onFoot && !e.collectionPrevented && distance <= kPickupReach) collect(handle, e);
    }
}

float pickupStreamRange() { return state().streamRange; }

void setPickupStreamRange(float metres) { state().streamRange = metres; }

std::vector<int> pickupsInWorld() {
    std::vector<int> out;
    for (const auto& [handle, e] : world().entities) {
        if ((e.kind == EntityKind::Pickup && !e.collected) || e.portablePickup) out.push_back(handle);
    }
    return out;
}

int pickupObjectsStanding() {
    int n = 0;
    for (const int handle : pickupsInWorld()) {
        const Entity& e = world().entities.at(handle);
        n += e.kind != EntityKind::Pickup || standingPickupObject(e) != 0;
    }
    return n;
}

const std::vector<CollectedPickup>& collectedPickups() { return state().collected; }

void resetPickups() { state() = PickupState{}; }

}  // namespace sim
