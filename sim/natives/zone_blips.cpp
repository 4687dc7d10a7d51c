// Blips that mark an area: a radius blip (a coloured disc of a given radius on the map, the zone
// a mission plays in), and the setting that keeps a blip drawn at long distance.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerZoneBlipNatives() {
    namespace n = bm::native;
    setHandler(n::ADD_BLIP_FOR_RADIUS, [](NativeCall& c) {
        const int handle =
            takeHandle(world().nextBlip, HandleKind::Blip, [](int h) { return world().blips.count(h) > 0; });
        Blip b;
        b.position = Vec3{c.f(0), c.f(1), c.f(2)};
        b.radius = c.f(3);
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    setHandler(n::SET_BLIP_MARKER_LONG_DISTANCE, [](NativeCall& c) {
        auto it = world().blips.find(c.i(0));
        if (it != world().blips.end()) it->second.longDistance = c.b(1);
    });
}

}  // namespace sim
