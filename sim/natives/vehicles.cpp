// Vehicles: who sits in which, engine health read from the vehicle's state (a wreck reads 0),
// doors shut, entities attached to one another.
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {
namespace {

Entity* vehicle(const NativeCall& c, int k = 0) {
    Entity* e = findEntity(c.i(k));
    return e && e->kind == EntityKind::Vehicle ? e : nullptr;
}

}  // namespace

void registerVehicleNatives() {
    namespace n = bm::native;
    setHandler(n::IS_PED_IN_VEHICLE, [](NativeCall& c) {
        const Entity* ped = findEntity(c.i(0));
        c.retBool(ped && ped->vehicle != 0 && ped->vehicle == c.i(1) && vehicle(c, 1));
    });
    setHandler(n::GET_VEHICLE_ENGINE_HEALTH, [](NativeCall& c) {
        if (const Entity* v = vehicle(c)) c.retFloat(v->health <= 0 ? 0.0f : 1000.0f);
    });
    // Opening a door: entities.cpp.
    setHandler(n::SET_VEHICLE_DOOR_SHUT, [](NativeCall& c) {
        if (Entity* v = vehicle(c)) v->openDoors.erase(c.i(1));
    });
    // The attached entity rides at the other's position; offsets and bones are not modelled.
    setHandler(n::ATTACH_ENTITY_TO_ENTITY, [](NativeCall& c) {
        Entity* e = findEntity(c.i(0));
        const Entity* to = findEntity(c.i(1));
        if (!e || !to) return;
        e->attachedTo = c.i(1);
        e->position = to->position;
    });
}

}  // namespace sim
