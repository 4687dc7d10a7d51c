// Entities: the player ped, existence, position, health, deletion; the world object list.
#include "host.h"
#include "host/natives.h"
#include "host/script_hook.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerEntityNatives() {
    namespace n = bm::native;
    setHandler(n::PLAYER_PED_ID, [](NativeCall& c) { c.ret(world().playerPed); });
    setHandler(n::DOES_ENTITY_EXIST, [](NativeCall& c) { c.retBool(findEntity(c.i(0)) != nullptr); });
    setHandler(n::GET_ENTITY_COORDS, [](NativeCall& c) {
        if (const Entity* e = findEntity(c.i(0))) c.retVec(e->position.x, e->position.y, e->position.z);
    });
    setHandler(n::GET_ENTITY_HEALTH, [](NativeCall& c) {
        if (const Entity* e = findEntity(c.i(0))) c.ret(e->health);
    });
    setHandler(n::DELETE_ENTITY, [](NativeCall& c) {
        int* handle = c.p<int>(0);
        if (!handle) return;
        if (*handle != world().playerPed) world().entities.erase(*handle);
        *handle = 0;
    });
}

}  // namespace sim

int shv::worldGetAllObjects(int* handles, int capacity) {
    int count = 0;
    for (const auto& [handle, entity] : sim::world().entities) {
        if (count >= capacity) break;
        if (entity.kind == sim::EntityKind::Object) handles[count++] = handle;
    }
    return count;
}
