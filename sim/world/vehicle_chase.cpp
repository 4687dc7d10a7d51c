/*
 * Moves vehicles whose living driver has a chase as its latest task towards their targets, once
 * per world tick. One test decides who is chasing, and both the tick and the query for a target's
 * pursuers rely on it. The chase tasks are read from the ped combat state.
 */
#include "vehicle_chase.h"

#include <algorithm>
#include <cmath>

#include "driving.h"
#include "host/natives.h"
#include "ped_combat.h"
#include "script_host/host.h"
#include "script_host/world_tick.h"
#include "world.h"

namespace sim {
namespace {

// The ped's chase target while it drives a vehicle that still runs, else 0.
int chaseTarget(int ped, const std::vector<PedTask>& tasks) {
    // Only the last task counts, so a chase with a later task after it no longer moves the
    // vehicle.
    if (tasks.empty() || tasks.back().native != bm::native::TASK_VEHICLE_CHASE) return 0;
    const Entity* driver = findEntity(ped);
    if (!driver || pedDead(ped) || driver->seat != -1) return 0;
    const Entity* vehicle = findEntity(driver->vehicle);
    if (!vehicle || vehicle->engineHealth < 1.0f || vehicle->health <= 0) return 0;
    return tasks.back().target;
}

void chaseTick() {
    const float step = kChaseSpeed * static_cast<float>(frameMs()) / 1000.0f;
    for (const auto& [ped, tasks] : pedCombat().tasks) {
        const Entity* target = findEntity(chaseTarget(ped, tasks));
        if (!target) continue;
        const Vec3 from = findEntity(findEntity(ped)->vehicle)->position;
        const Vec3 to = target->position;
        const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        const float left = std::sqrt(dx * dx + dy * dy + dz * dz) - kChaseCloseDistance;
        if (left <= 0.0f) continue;
        // The fraction of the whole gap to cover: 100 m away with a 50 ms frame, step is 1, left
        // is 88 and k is 1/100, so one metre. Capping at left stops the vehicle at the close
        // distance.
        const float k = std::min(step, left) / (left + kChaseCloseDistance);
        putPed(ped, Vec3{from.x + dx * k, from.y + dy * k, from.z + dz * k});
    }
}

}  // namespace

std::vector<int> vehiclesChasing(int target) {
    std::vector<int> out;
    for (const auto& [ped, tasks] : pedCombat().tasks) {
        // chaseTarget answers 0 for a ped that is not chasing, so a target of 0 must match
        // nothing.
        if (target != 0 && chaseTarget(ped, tasks) == target) out.push_back(findEntity(ped)->vehicle);
    }
    return out;
}

void registerVehicleChase() { addWorldTick(chaseTick); }

}  // namespace sim
