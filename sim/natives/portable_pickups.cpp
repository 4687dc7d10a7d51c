// Portable pickups: the package a sale sets down, made from a loaded model. The game hands back an
// Object: the portable pickup is that object, with no pickup handle of its own, so every setting,
// the collection kept from the player and the deletion go to the object.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/pickups.h"
#include "world/rules.h"
#include "world/streaming.h"
#include "world/world.h"

namespace sim {
namespace {

// Settings the plug-in gives the package and never reads back.
void accepted(NativeCall&) {}

}  // namespace

void registerPortablePickupNatives() {
    namespace n = bm::native;
    setHandler(n::CREATE_PORTABLE_PICKUP, [](NativeCall& c) {
        const std::uint32_t model = c.u(5);
        if (!modelLoaded(model)) {
            ruleFault(Rule::ModelNotLoaded, "CREATE_PORTABLE_PICKUP", "model " + hex32(model) + " is not loaded");
            return;
        }
        const int handle = createEntity(EntityKind::Object, model, Vec3{c.f(1), c.f(2), c.f(3)});
        Entity* e = findEntity(handle);
        e->pickupKind = c.u(0);
        e->portablePickup = true;
        e->scriptHostEntity = true;
        c.ret(handle);
    });
    setHandler(n::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, [](NativeCall& c) {
        Entity* e = findEntity(c.i(0));
        if (e && e->portablePickup) e->collectionPrevented = c.b(1);
    });
    for (const auto hash : {n::SET_PORTABLE_PICKUP_PERSIST, n::SET_OBJECT_FORCE_VEHICLES_TO_AVOID,
                            n::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN, n::ACTIVATE_PHYSICS,
                            n::SET_ENTITY_VELOCITY, n::SET_ENTITY_LOD_DIST}) {
        setHandler(hash, accepted);
    }
}

}  // namespace sim
