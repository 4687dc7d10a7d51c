// Portable pickups: made from a loaded model with an object that carries them; the object's
// settings the plug-in gives a dropped package; deleting that object takes the pickup away.
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "streaming.h"
#include "world.h"

namespace sim {
namespace {

Entity* pickup(const NativeCall& c) {
    Entity* e = findEntity(c.i(0));
    return e && e->kind == EntityKind::Pickup ? e : nullptr;
}

// Settings the plug-in gives and never reads back: accepted for an entity that exists.
void accepted(NativeCall&) {}

}  // namespace

void registerPickupNatives() {
    namespace n = bm::native;
    setHandler(n::CREATE_PORTABLE_PICKUP, [](NativeCall& c) {
        const std::uint32_t model = c.u(5);
        if (!modelLoaded(model)) return;
        const Vec3 at{c.f(1), c.f(2), c.f(3)};
        const int handle = createEntity(EntityKind::Pickup, model, at);
        const int object = createEntity(EntityKind::Object, model, at);
        Entity* e = findEntity(handle);
        e->pickupKind = c.u(0);
        e->pickupObject = object;
        e->scriptHostEntity = true;
        findEntity(object)->scriptHostEntity = true;
        c.ret(handle);
    });
    setHandler(n::GET_PICKUP_OBJECT, [](NativeCall& c) {
        if (const Entity* e = pickup(c)) c.ret(e->pickupObject);
    });
    for (const auto hash : {n::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, n::SET_PORTABLE_PICKUP_PERSIST,
                            n::SET_OBJECT_FORCE_VEHICLES_TO_AVOID, n::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN,
                            n::ACTIVATE_PHYSICS, n::SET_ENTITY_VELOCITY, n::SET_ENTITY_LOD_DIST}) {
        setHandler(hash, accepted);
    }
    // A pickup whose object is gone is gone too.
    extendHandler(n::DELETE_OBJECT, [](NativeCall&) {
        auto& entities = world().entities;
        for (auto it = entities.begin(); it != entities.end();) {
            const bool orphan = it->second.kind == EntityKind::Pickup && it->second.pickupObject != 0 &&
                                !entities.count(it->second.pickupObject);
            it = orphan ? entities.erase(it) : std::next(it);
        }
    });
}

}  // namespace sim
