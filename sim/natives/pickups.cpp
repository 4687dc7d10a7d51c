// Pickups: the object a pickup makes near the player and takes away again when the player is far,
// whether it has one (asked of the pickup), whether the player has collected it, removing it, a
// blip on it, and the player collecting it by walking over it (a world tick).
#include "world/pickups.h"

#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "script_host/world_tick.h"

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

// The pickup's object, while it stands in the world; 0 while it has none.
int standingObject(const Entity& pickup) {
    return pickup.pickupObject != 0 && findEntity(pickup.pickupObject) ? pickup.pickupObject : 0;
}

void takeAwayObject(Entity& pickup) {
    if (const int object = standingObject(pickup)) world().entities.erase(object);
    pickup.pickupObject = 0;
}

void makeObject(Entity& pickup) {
    const int object = createEntity(EntityKind::Object, pickup.model, pickup.position, pickup.rotation.z);
    findEntity(object)->scriptHostEntity = true;
    pickup.pickupObject = object;
}

void collect(int handle, Entity& e) {
    state().collected.push_back(CollectedPickup{handle, e.pickupKind, e.position, currentFrame()});
    if (e.kind == EntityKind::Pickup) {
        takeAwayObject(e);
        e.collected = true;
    } else {
        world().entities.erase(handle);  // a portable pickup is its object
    }
}

// Once a frame: each pickup makes its object (from the frame after it was made) while the player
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
                takeAwayObject(e);
                continue;
            }
            if (!standingObject(e)) {
                if (currentFrame() <= e.madeFrame) continue;
                makeObject(e);
            }
        }
        if (onFoot && !e.collectionPrevented && distance <= kPickupReach) collect(handle, e);
    }
}

Entity* pickupOf(NativeCall& c) {
    Entity* e = findEntity(c.i(0));
    return e && e->kind == EntityKind::Pickup ? e : nullptr;
}

}  // namespace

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
        n += e.kind != EntityKind::Pickup || standingObject(e) != 0;
    }
    return n;
}

const std::vector<CollectedPickup>& collectedPickups() { return state().collected; }

void resetPickups() { state() = PickupState{}; }

void registerPickupNatives() {
    namespace n = bm::native;
    addWorldTick(pickupTick);
    setHandler(n::GET_PICKUP_OBJECT, [](NativeCall& c) {
        if (const Entity* e = pickupOf(c)) c.ret(standingObject(*e) ? e->pickupObject : -1);
    });
    // Asked of the pickup: whether it has made its object.
    setHandler(n::DOES_PICKUP_OBJECT_EXIST, [](NativeCall& c) {
        const Entity* e = pickupOf(c);
        c.retBool(e && standingObject(*e) != 0);
    });
    setHandler(n::HAS_PICKUP_BEEN_COLLECTED, [](NativeCall& c) {
        const Entity* e = pickupOf(c);
        c.retBool(e && e->collected);
    });
    // The pickup and its object leave the world; the handle is free again.
    setHandler(n::REMOVE_PICKUP, [](NativeCall& c) {
        Entity* e = pickupOf(c);
        if (!e) return;
        takeAwayObject(*e);
        world().entities.erase(c.i(0));
    });
    setHandler(n::ADD_BLIP_FOR_PICKUP, [](NativeCall& c) {
        const Entity* e = pickupOf(c);
        if (!e) return;
        const int handle =
            takeHandle(world().nextBlip, HandleKind::Blip, [](int h) { return world().blips.count(h) > 0; });
        Blip b;
        b.position = e->position;
        b.entity = c.i(0);
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
}

}  // namespace sim
