// Map blips: added at a point or on an entity (over a radius: zone_blips.cpp); styled, scaled,
// named, shown or hidden, routed, removed.
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {
namespace {

Blip* blip(const NativeCall& c) {
    auto it = world().blips.find(c.i(0));
    return it == world().blips.end() ? nullptr : &it->second;
}

}  // namespace

void registerBlipNatives() {
    namespace n = bm::native;
    setHandler(n::ADD_BLIP_FOR_COORD, [](NativeCall& c) {
        const int handle = world().nextBlip++;
        Blip b;
        b.position = Vec3{c.f(0), c.f(1), c.f(2)};
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    setHandler(n::ADD_BLIP_FOR_ENTITY, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        if (!e) return;
        const int handle = world().nextBlip++;
        Blip b;
        b.position = e->position;
        b.entity = c.i(0);
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    setHandler(n::SET_BLIP_SCALE, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->scale = c.f(1);
    });
    setHandler(n::SET_BLIP_SPRITE, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->sprite = c.i(1);
    });
    setHandler(n::SET_BLIP_COLOUR, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->colour = c.i(1);
    });
    setHandler(n::SET_BLIP_NAME_FROM_TEXT_FILE, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->nameLabel = c.str(1);
    });
    setHandler(n::SET_BLIP_DISPLAY, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->display = c.i(1);
    });
    setHandler(n::SET_BLIP_ROUTE, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->route = c.b(1);
    });
    setHandler(n::SET_BLIP_ALPHA, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->alpha = c.i(1);
    });
    setHandler(n::REMOVE_BLIP, [](NativeCall& c) {
        if (int* handle = c.p<int>(0)) world().blips.erase(*handle);
    });
}

}  // namespace sim
