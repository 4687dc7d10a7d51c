// Vehicle doors opened by the script (a supply van standing with its rear doors open).
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerVehicleDoorNatives() {
    namespace n = bm::native;
    setHandler(n::SET_VEHICLE_DOOR_OPEN, [](NativeCall& c) {
        Entity* e = findEntity(c.i(0));
        if (e && e->kind == EntityKind::Vehicle) e->openDoors.insert(c.i(1));
    });
}

}  // namespace sim
