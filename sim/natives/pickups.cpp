// Pickups: the object a pickup stands as, whether it still exists, a blip on the pickup, and the
// player collecting it by walking over it (a world tick). Deleting the object takes the pickup
// with it.
#include "pickups.h"

#include <cmath>

#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world_tick.h"

namespace sim {
namespace {

std::vector<CollectedPickup>& collected() {
    static std::vector<CollectedPickup> all;
    return all;
}

bool playerOnFootAndAlive() {
    const Entity* p = findEntity(world().playerPed);
    return p && p->health > 0 && (p->vehicle == 0 || !findEntity(p->vehicle));
}

void collectTick() {
    if (!playerOnFootAndAlive()) return;
    const Vec3 at = player().position;
    for (int pickup : pickupsInWorld()) {
        const Entity& e = world().entities.at(pickup);
        if (e.collectionPrevented || distanceBetween(e.position, at) > kPickupReach) continue;
        collected().push_back(CollectedPickup{pickup, e.pickupKind, e.position, currentFrame()});
        if (e.kind == EntityKind::Pickup) world().entities.erase(e.pickupObject);
        world().entities.erase(pickup);
    }
}

// A pickup whose object was deleted is gone too.
void dropPickupsWithoutObject(NativeCall&) {
    std::erase_if(world().entities, [](const auto& entry) {
        return entry.second.kind == EntityKind::Pickup && !findEntity(entry.second.pickupObject);
    });
}

}  // namespace

void attachPickupObject(int pickup) {
    Entity* e = findEntity(pickup);
    if (!e) return;
    const int object = createEntity(EntityKind::Object, e->model, e->position, e->rotation.z);
    findEntity(object)->scriptHostEntity = true;
    world().entities.at(pickup).pickupObject = object;
}

std::vector<int> pickupsInWorld() {
    std::vector<int> out;
    for (const auto& [handle, e] : world().entities) {
        if (e.kind == EntityKind::Pickup || e.portablePickup) out.push_back(handle);
    }
    return out;
}

const std::vector<CollectedPickup>& collectedPickups() { return collected(); }

void resetPickups() { collected().clear(); }

void registerPickupNatives() {
    namespace n = bm::native;
    addWorldTick(collectTick);
    setHandler(n::GET_PICKUP_OBJECT, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        if (e && e->kind == EntityKind::Pickup) c.ret(e->pickupObject);
    });
    // Asked of an object: a pickup's object or a portable pickup. A pickup handle finds nothing.
    setHandler(n::DOES_PICKUP_OBJECT_EXIST, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        c.retBool(e && e->kind == EntityKind::Object);
    });
    setHandler(n::ADD_BLIP_FOR_PICKUP, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        if (!e || e->kind != EntityKind::Pickup) return;
        const int handle =
            takeHandle(world().nextBlip, HandleKind::Blip, [](int h) { return world().blips.count(h) > 0; });
        Blip b;
        b.position = e->position;
        b.entity = c.i(0);
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    extendHandler(n::DELETE_OBJECT, dropPickupsWithoutObject);
    extendHandler(n::DELETE_ENTITY, dropPickupsWithoutObject);
}

}  // namespace sim
