// Peds the resupply missions set up: a driver made a police officer (kept with the ped's other
// settings), and couriers set to wander in their vehicles.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/driving.h"
#include "world/ped_state.h"

namespace sim {

std::map<int, DriveWander>& wanderingDrivers() {
    static std::map<int, DriveWander> drivers;
    return drivers;
}

void resetDriving() { wanderingDrivers().clear(); }

int pedWithIndex(int index) {
    int k = 0;
    for (const auto& [handle, e] : world().entities) {
        if (e.kind != EntityKind::Ped || handle == world().playerPed) continue;
        if (k++ == index) return handle;
    }
    return 0;
}

void putPed(int ped, const Vec3& at) {
    Entity* e = findEntity(ped);
    if (!e) return;
    const int vehicle = e->vehicle;
    if (vehicle == 0 || !findEntity(vehicle)) {
        e->position = at;
        return;
    }
    placeVehicle(vehicle, at);
}

void registerMissionPedNatives() {
    namespace n = bm::native;
    setHandler(n::SET_PED_AS_COP, [](NativeCall& c) { pedState().settings[c.i(0)][c.hash] = c.slot(1); });
    setHandler(n::TASK_VEHICLE_DRIVE_WANDER, [](NativeCall& c) {
        if (!findEntity(c.i(0))) return;
        wanderingDrivers()[c.i(0)] = DriveWander{c.i(1), c.f(2), c.i(3)};
    });
}

}  // namespace sim
