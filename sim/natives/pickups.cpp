// Pickups as the game's queries meet them: the pickup's object, whether it has one, whether the
// player has collected it, removing it and a blip on it; the world's tick that makes their objects
// and lets the player collect them is added with them.
#include "world/pickups.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "script_host/world_tick.h"

namespace sim {
namespace {

Entity* pickupOf(NativeCall& c) {
    Entity* e = findEntity(c.i(0));
    return e && e->kind == EntityKind::Pickup ? e : nullptr;
}

}  // namespace

void registerPickupNatives() {
    namespace n = bm::native;
    addWorldTick(pickupTick);
    setHandler(n::GET_PICKUP_OBJECT, [](NativeCall& c) {
        if (const Entity* e = pickupOf(c)) c.ret(standingPickupObject(*e) ? e->pickupObject : -1);
    });
    // Asked of the pickup: whether it has made its object.
    setHandler(n::DOES_PICKUP_OBJECT_EXIST, [](NativeCall& c) {
        const Entity* e = pickupOf(c);
        c.retBool(e && standingPickupObject(*e) != 0);
    });
    setHandler(n::HAS_PICKUP_BEEN_COLLECTED, [](NativeCall& c) {
        const Entity* e = pickupOf(c);
        c.retBool(e && e->collected);
    });
    // The pickup and its object leave the world; the handle is free again.
    setHandler(n::REMOVE_PICKUP, [](NativeCall& c) {
        Entity* e = pickupOf(c);
        if (!e) return;
        takeAwayPickupObject(*e);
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
