/*
 * Keeps held doors in the runtime's list: adding one only reads its present state from the game,
 * and releasing writes each remembered state back before the list is emptied.
 */
#include "host/door_locks.h"

#include "host/invoke.h"
#include "host/script_state.h"

namespace bm {

void keepDoorUnlocked(std::uint32_t model, const Vector3& point) {
    // Preset to locked, so a query that writes nothing leaves the door remembered as locked.
    int lock = 1;
    float ratio = 0.0f;
    invoke(native::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, model, point.x, point.y, point.z, &lock, &ratio);
    DoorLock door;
    door.modelHash = model;
    door.position = point;
    door.locked = 0;
    door.openRatio = 0.0f;
    door.lockedBefore = lock != 0 ? 1 : 0;
    runtime().doorLocks.push_back(door);
}

void releaseDoorLocks() {
    std::vector<DoorLock>& doors = runtime().doorLocks;
    for (const DoorLock& door : doors) {
        invoke(native::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE, door.modelHash, door.position.x, door.position.y,
               door.position.z, static_cast<int>(door.lockedBefore), 0.0f, 0);
    }
    doors.clear();
}

}  // namespace bm
