// World doors and their lock state, found as the closest door of a model near a point. The world
// starts with the doors the missions hold, each locked as the game keeps it.
#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

Door* closestDoor(const NativeCall& c) {
    Door* best = nullptr;
    float bestDistance = 0;
    for (Door& door : world().doors) {
        if (door.model != c.u(0)) continue;
        const float dx = door.position.x - c.f(1), dy = door.position.y - c.f(2), dz = door.position.z - c.f(3);
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!best || d < bestDistance) {
            best = &door;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

void addWorldDoors() {
    // The side door of the building the gang holds.
    world().doors.push_back(Door{0x3B31D040u, Vec3{-565.1712f, 276.6259f, 83.2863f}, 1, 0.0f});
}

Door* doorNear(const Vec3& point, float within) {
    Door* best = nullptr;
    float bestDistance = within;
    for (Door& door : world().doors) {
        const float dx = door.position.x - point.x, dy = door.position.y - point.y, dz = door.position.z - point.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d <= bestDistance) {
            best = &door;
            bestDistance = d;
        }
    }
    return best;
}

void registerDoorNatives() {
    namespace n = bm::native;
    setHandler(n::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, [](NativeCall& c) {
        const Door* door = closestDoor(c);
        if (!door) return;
        if (int* locked = c.p<int>(4)) *locked = door->locked;
        if (float* ratio = c.p<float>(5)) *ratio = door->openRatio;
    });
    setHandler(n::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE, [](NativeCall& c) {
        if (Door* door = closestDoor(c)) {
            door->locked = c.i(4);
            door->openRatio = c.f(5);
        }
    });
}

}  // namespace sim
