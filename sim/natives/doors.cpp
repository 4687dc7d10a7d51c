// World doors and their lock state, found as the closest door of a model near a point.
#include <cmath>

#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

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
