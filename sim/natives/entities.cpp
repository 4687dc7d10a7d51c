// Entities: the player ped; peds, vehicles, objects and pickups created from loaded models;
// existence, model, position, heading, health, freezing, mission marks, release and deletion;
// peds in vehicles and leaving them; the world object list. (Placing and turning: ped_motion.cpp.)
#include <cmath>

#include "host/natives.h"
#include "host/script_hook.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/pickups.h"
#include "world/rules.h"
#include "world/world.h"

namespace sim {
namespace {

// The slot k holds the handle, by default the first. The result is null when no such entity
// exists, which each handler has to check.
Entity* entity(const NativeCall& c, int k = 0) { return findEntity(c.i(k)); }

// Creation needs the model loaded; the game makes nothing otherwise.
int create(EntityKind kind, std::uint32_t model, Vec3 position, float heading, bool scriptHost) {
    // A missing model is reported as a rule fault under the name of the native, and the handle is
    // then 0. Since handles start above 0, the callers' findEntity finds nothing for it and they
    // skip their extra fields.
    if (!modelLoaded(model)) {
        ruleFault(Rule::ModelNotLoaded,
                  kind == EntityKind::Ped       ? "CREATE_PED"
                  : kind == EntityKind::Vehicle ? "CREATE_VEHICLE"
                                                : "CREATE_OBJECT",
                  "model " + hex32(model) + " is not loaded");
        return 0;
    }
    const int handle = createEntity(kind, model, position, heading);
    findEntity(handle)->scriptHostEntity = scriptHost;
    return handle;
}

// The ped named by except is passed over, so that its own present seat counts as free when it is
// seated again.
bool seatTaken(int vehicle, int seat, int except) {
    for (const auto& [handle, e] : world().entities) {
        if (handle != except && e.vehicle == vehicle && e.seat == seat) return true;
    }
    return false;
}

// Takes a pointer to the script's handle variable and sets that variable to 0 in any case. The
// player's ped is not erased, even though the variable is cleared.
void deleteThrough(NativeCall& c) {
    int* handle = c.p<int>(0);
    if (!handle) return;
    if (*handle != world().playerPed) world().entities.erase(*handle);
    *handle = 0;
}

// The entity stays in the world and only its marks change; the script loses its handle because the
// variable is set to 0.
void releaseThrough(NativeCall& c) {
    int* handle = c.p<int>(0);
    if (!handle) return;
    if (Entity* e = findEntity(*handle)) {
        e->missionEntity = false;
        e->released = true;
    }
    *handle = 0;
}

}  // namespace

void registerEntityNatives() {
    namespace n = bm::native;
    setHandler(n::PLAYER_PED_ID, [](NativeCall& c) { c.ret(world().playerPed); });
    setHandler(n::DOES_ENTITY_EXIST, [](NativeCall& c) { c.retBool(entity(c) != nullptr); });
    // For an unknown handle this getter, like those for coordinates and health, sets no return
    // value.
    setHandler(n::GET_ENTITY_MODEL, [](NativeCall& c) {
        if (const Entity* e = entity(c)) c.ret(static_cast<std::int32_t>(e->model));
    });
    setHandler(n::GET_ENTITY_COORDS, [](NativeCall& c) {
        if (const Entity* e = entity(c)) c.retVec(e->position.x, e->position.y, e->position.z);
    });
    setHandler(n::SET_ENTITY_HEADING, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->rotation.z = c.f(1);
    });
    setHandler(n::GET_ENTITY_HEALTH, [](NativeCall& c) {
        if (const Entity* e = entity(c)) c.ret(e->health);
    });
    setHandler(n::SET_ENTITY_HEALTH, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->health = c.i(1);
    });
    setHandler(n::GET_ENTITY_MAX_HEALTH, [](NativeCall& c) {
        if (const Entity* e = entity(c)) c.ret(e->maxHealth);
    });
    setHandler(n::SET_ENTITY_MAX_HEALTH, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->maxHealth = c.i(1);
    });
    setHandler(n::IS_ENTITY_DEAD, [](NativeCall& c) {
        const Entity* e = entity(c);
        // An entity that does not exist counts as dead, and a wrecked one does whatever its health
        // is.
        c.retBool(!e || e->health <= 0 || e->wrecked);
    });
    setHandler(n::FREEZE_ENTITY_POSITION, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->frozen = c.b(1);
    });
    setHandler(n::SET_ENTITY_DYNAMIC, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->dynamic = c.b(1);
    });
    setHandler(n::SET_ENTITY_AS_MISSION_ENTITY, [](NativeCall& c) {
        if (Entity* e = entity(c)) e->missionEntity = true;
    });

    setHandler(n::DELETE_ENTITY, deleteThrough);
    setHandler(n::DELETE_VEHICLE, deleteThrough);  // peds and objects: ped_motion.cpp (also leave their scenes)
    setHandler(n::SET_ENTITY_AS_NO_LONGER_NEEDED, releaseThrough);
    setHandler(n::SET_PED_AS_NO_LONGER_NEEDED, releaseThrough);
    setHandler(n::SET_VEHICLE_AS_NO_LONGER_NEEDED, releaseThrough);
    setHandler(n::SET_OBJECT_AS_NO_LONGER_NEEDED, releaseThrough);

    setHandler(n::CREATE_PED, [](NativeCall& c) {
        const int ped = create(EntityKind::Ped, c.u(1), Vec3{c.f(2), c.f(3), c.f(4)}, c.f(5), c.b(7));
        if (Entity* e = findEntity(ped)) e->pedType = c.i(0);
        c.ret(ped);
    });
    setHandler(n::CREATE_PED_INSIDE_VEHICLE, [](NativeCall& c) {
        const Entity* vehicle = entity(c);
        // Checked before the ped is made, so a bad vehicle handle neither creates a ped nor
        // reports a model that is not loaded.
        if (!vehicle || vehicle->kind != EntityKind::Vehicle) return;
        const int ped = create(EntityKind::Ped, c.u(2), vehicle->position, vehicle->rotation.z, c.b(5));
        if (Entity* e = findEntity(ped)) {
            e->pedType = c.i(1);
            e->vehicle = c.i(0);
            // The seat is stored as passed; the search for a free one belongs to
            // SET_PED_INTO_VEHICLE.
            e->seat = c.i(3);
        }
        c.ret(ped);
    });
    setHandler(n::CREATE_VEHICLE, [](NativeCall& c) {
        c.ret(create(EntityKind::Vehicle, c.u(0), Vec3{c.f(1), c.f(2), c.f(3)}, c.f(4), c.b(6)));
    });
    setHandler(n::CREATE_OBJECT, [](NativeCall& c) {
        // The heading is fixed at 0, because this native's arguments carry only a position; a
        // script turns the object afterwards.
        const int object = create(EntityKind::Object, c.u(0), Vec3{c.f(1), c.f(2), c.f(3)}, 0, c.b(5));
        if (Entity* e = findEntity(object)) e->dynamic = c.b(6);
        c.ret(object);
    });
    // Pickups are made from their kind; the model argument 0 means the kind's own model. The
    // pickup makes its object later, near the player (pickups.cpp).
    setHandler(n::CREATE_PICKUP_ROTATE, [](NativeCall& c) {
        // Calls createEntity directly, since the loaded-model check in create would refuse a model
        // argument of 0. Slot 6 serves both as the heading and as the z rotation below.
        const int pickup = createEntity(EntityKind::Pickup, c.u(11), Vec3{c.f(1), c.f(2), c.f(3)}, c.f(6));
        Entity* e = findEntity(pickup);
        e->rotation = Vec3{c.f(4), c.f(5), c.f(6)};
        e->pickupKind = c.u(0);
        e->scriptHostEntity = true;
        e->madeFrame = currentFrame();
        c.ret(pickup);
    });

    setHandler(n::IS_PED_IN_ANY_VEHICLE, [](NativeCall& c) {
        const Entity* e = entity(c);
        // Deleting a vehicle does not clear the vehicle field of the peds in it, so the vehicle
        // has to be looked up as well. Otherwise a ped would still count as seated in one that is
        // gone.
        c.retBool(e && e->vehicle != 0 && findEntity(e->vehicle));
    });
    setHandler(n::GET_VEHICLE_PED_IS_IN, [](NativeCall& c) {
        const Entity* e = entity(c);
        c.ret(e && findEntity(e->vehicle) ? e->vehicle : 0);
    });
    // Seat -1 is the driver's, -2 the first free passenger seat (0, 1, ...).
    setHandler(n::SET_PED_INTO_VEHICLE, [](NativeCall& c) {
        Entity* e = entity(c);
        const Entity* vehicle = findEntity(c.i(1));
        if (!e || !vehicle || vehicle->kind != EntityKind::Vehicle) return;
        int seat = c.i(2);
        // With seats 0 and 1 taken by others, the search ends at 2. It has no upper limit, as the
        // number of seats is not consulted. Any other seat number is used without asking whether
        // it is taken.
        if (seat == -2) {
            seat = 0;
            while (seatTaken(c.i(1), seat, c.i(0))) ++seat;
        }
        e->vehicle = c.i(1);
        e->seat = seat;
        // The position is copied once, at this moment.
        e->position = vehicle->position;
    });
    setHandler(n::GET_VEHICLE_ENGINE_HEALTH, [](NativeCall& c) {
        if (const Entity* e = entity(c)) c.retFloat(e->engineHealth);
    });
    // The simulated world has no physics: a push moves nothing.
    setHandler(n::APPLY_FORCE_TO_ENTITY, [](NativeCall&) {});
    // The ped gets out at once; the game's animation is not modelled.
    setHandler(n::TASK_LEAVE_VEHICLE, [](NativeCall& c) {
        Entity* e = entity(c);
        // Leaving works only when the second argument is the vehicle the ped is in; for any other
        // the ped stays seated.
        if (!e || e->vehicle == 0 || e->vehicle != c.i(1)) return;
        // The vehicle is looked up before the field is cleared, since its position is needed to
        // put the ped 1.5 units along x from it. If the vehicle has been deleted, the ped stays
        // where it is but still counts as out.
        if (const Entity* v = findEntity(e->vehicle))
            e->position = Vec3{v->position.x + 1.5f, v->position.y, v->position.z};
        // The old seat number may stay, because seatTaken compares the vehicle too.
        e->vehicle = 0;
    });
    setHandler(n::SET_VEHICLE_DOOR_OPEN, [](NativeCall& c) {
        Entity* e = entity(c);
        // Opening the same door twice leaves a single entry.
        if (e && e->kind == EntityKind::Vehicle) e->openDoors.insert(c.i(1));
    });
    setHandler(n::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED, [](NativeCall& c) {
        Entity* e = entity(c);
        if (e && e->kind == EntityKind::Vehicle) e->doorLocks[c.i(1)] = c.i(2);
    });
}

}  // namespace sim

// Fills the caller's array with the handles of objects only; pickups are a kind of their own and
// are left out. The capacity is tested before each write, so a capacity of 0 writes nothing. The
// result is the number written, which can be lower than the number of objects in the world.
int shv::worldGetAllObjects(int* handles, int capacity) {
    int count = 0;
    for (const auto& [handle, entity] : sim::world().entities) {
        if (count >= capacity) break;
        if (entity.kind == sim::EntityKind::Object) handles[count++] = handle;
    }
    return count;
}
