// Vehicles: engine health set, peds asked whether they sit in one, entities attached to others,
// and the random trains. (Engine health read and seats: entities.cpp.)
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

Entity* vehicleOf(const NativeCall& c, int k = 0) {
    Entity* e = findEntity(c.i(k));
    return e && e->kind == EntityKind::Vehicle ? e : nullptr;
}

}  // namespace

void registerVehicleNatives() {
    namespace n = bm::native;
    setHandler(n::SET_VEHICLE_ENGINE_HEALTH, [](NativeCall& c) {
        if (Entity* v = vehicleOf(c)) v->engineHealth = c.f(1);
    });
    setHandler(n::IS_PED_IN_VEHICLE, [](NativeCall& c) {
        const Entity* ped = findEntity(c.i(0));
        c.retBool(ped && vehicleOf(c, 1) && ped->vehicle == c.i(1));
    });
    // Entity 1 follows entity 2 at the offset; the rotation and the trailing flags are kept as
    // given and not modelled.
    setHandler(n::ATTACH_ENTITY_TO_ENTITY, [](NativeCall& c) {
        Entity* e = findEntity(c.i(0));
        const Entity* to = findEntity(c.i(1));
        if (!e || !to || c.i(0) == c.i(1)) return;
        e->attachedTo = c.i(1);
        e->attachBone = c.i(2);
        e->attachOffset = Vec3{c.f(3), c.f(4), c.f(5)};
        if (to->kind == EntityKind::Vehicle) placeVehicle(c.i(1), to->position);
    });
    // Opening a door: entities.cpp.
    setHandler(n::SET_VEHICLE_DOOR_SHUT, [](NativeCall& c) {
        if (Entity* v = vehicleOf(c)) v->openDoors.erase(c.i(1));
    });
    setHandler(n::SET_RANDOM_TRAINS, [](NativeCall& c) { world().randomTrains = c.b(0); });
    setHandler(n::DELETE_ALL_TRAINS, [](NativeCall&) { ++world().trainDeletions; });
}

}  // namespace sim
