/*
 * Turns a model hash into an entity: hold the model, wait for it, create, store the handle in the
 * caller's record, then release the hold. A handle of 0 means failure throughout:
 * markMissionEntity passes it on, and required turns it into an exception. The wait can let game
 * frames pass, so what a caller learned about the world before a creation may be out of date
 * afterwards.
 */
#include "host/entity_creation.h"

#include <string>

#include "host/asset_loading.h"
#include "host/invoke.h"

namespace bm {
namespace {

// Loads the held model for a creation; false (the request handed back) when it never loaded.
bool modelReady(std::uint32_t model, ModelHold& hold) {
    if (loadModel(model)) return true;
    // Needed because a plain return is not an unwinding, and the ModelHold destructor hands the
    // request back only during one.
    hold.release();
    return false;
}

}  // namespace

int createPed(std::uint32_t model, const Vector3& position, float heading, std::int32_t& held) {
    // Cleared before the wait, so a failed load or a fault during it cannot leave an older handle
    // in the caller's record.
    held = 0;
    ModelHold hold(model);
    if (!modelReady(model, hold)) return 0;
    held = invoke<int>(native::CREATE_PED, 26, model, position.x, position.y, position.z, heading, false, true);
    const int ped = held;
    hold.release();
    return ped;
}

int createPed(std::uint32_t model, const Vector3& position, float heading) {
    std::int32_t held = 0;
    return createPed(model, position, heading, held);
}

int createPedInVehicle(int vehicle, std::uint32_t model, int pedType, std::int32_t& held) {
    held = 0;
    // Tested before the hold and the load, so a missing vehicle costs no model request and no
    // wait.
    if (vehicle == 0) return 0;  // no vehicle was made to sit in
    ModelHold hold(model);
    if (!modelReady(model, hold)) return 0;
    held = invoke<int>(native::CREATE_PED_INSIDE_VEHICLE, vehicle, pedType, model, -1, false, true);
    const int ped = held;
    hold.release();
    return ped;
}

int createPedInVehicle(int vehicle, std::uint32_t model, int pedType) {
    std::int32_t held = 0;
    return createPedInVehicle(vehicle, model, pedType, held);
}

int createVehicle(std::uint32_t model, const Vector3& position, float heading, bool extra) {
    std::int32_t held = 0;
    return createVehicle(model, position, heading, extra, held);
}

int createVehicle(std::uint32_t model, const Vector3& position, float heading, bool extra, std::int32_t& held) {
    held = 0;
    // Asked first because a model the game lacks would otherwise use up the whole asset wait
    // before failing.
    if (!invoke<bool>(native::IS_MODEL_IN_CDIMAGE, model)) {
        noteModelNotInGame(model);
        return 0;
    }
    ModelHold hold(model);
    if (!modelReady(model, hold)) return 0;
    held = invoke<int>(native::CREATE_VEHICLE, model, position.x, position.y, position.z, 0.0f, true, true, false);
    const int vehicle = held;
    // Stops here so that the heading and unfreeze calls below are not made on handle 0.
    if (vehicle == 0) {
        hold.release();
        return 0;
    }
    // The comparison is exact: only -1 skips the turn, so a caller who means one degree below zero
    // has to pass 359.
    if (heading != -1.0f) invoke(native::SET_ENTITY_HEADING, vehicle, heading);
    hold.release();
    if (extra) {
        invoke(native::FREEZE_ENTITY_POSITION, vehicle, false);
        invoke(native::SET_ENTITY_DYNAMIC, vehicle, true);
    }
    return vehicle;
}

int createObject(std::uint32_t model, const Vector3& position, const Vector3& rotation, std::int32_t& held) {
    held = 0;
    Vector3 at = position;
    // The player's position is taken before the model wait, so the object appears where he stood
    // at the call, even if he moves while it loads.
    if (position.isUnset()) {
        at = Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, invoke<int>(native::PLAYER_PED_ID), 1));
    }
    ModelHold hold(model);
    if (!modelReady(model, hold)) return 0;
    // Created at the origin; the calls below mark it as the script's, then move it to its place
    // and turn it.
    held = invoke<int>(native::CREATE_OBJECT, model, 0.0f, 0.0f, 0.0f, true, true, false);
    const int object = held;
    if (object == 0) {
        hold.release();
        return 0;
    }
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, object, true, true);
    invoke(native::SET_ENTITY_COORDS, object, at.x, at.y, at.z, true, false, false, false);
    // Without this, the -1 that marks an unset rotation would be applied as a real angle.
    const Vector3 turn = rotation.isUnset() ? Vector3(0.0f, 0.0f, 0.0f) : rotation;
    invoke(native::SET_ENTITY_ROTATION, object, turn.x, turn.y, turn.z, 2, true);
    hold.release();
    return object;
}

int createObject(std::uint32_t model, const Vector3& position, const Vector3& rotation) {
    std::int32_t held = 0;
    return createObject(model, position, rotation, held);
}

// Takes no ModelHold and runs no asset wait, unlike the creators above.
int createPackagePickup(const Vector3& position) {
    return invoke<int>(native::CREATE_PICKUP_ROTATE, 0x80AB931Cu, position.x, position.y, position.z, 0.0f, 0.0f, 0.0f,
                       8, -1, 2, true, 0);
}

int markMissionEntity(int entity) {
    if (entity == 0) return 0;  // nothing was created
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, entity, true, false);
    return entity;
}

// Meant to wrap a creation: a handle of 0 with "the van" throws "could not make the van", while
// handle 42 comes back as 42.
int required(int handle, const char* what) {
    if (handle == 0) throw CreationRefused(std::string("could not make ") + what);
    return handle;
}

}  // namespace bm
