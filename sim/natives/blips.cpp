// Map blips: added at a point or on an entity, styled, named (by label or literally), shown or
// hidden, faded, flashed, routed, removed.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

Blip* blip(const NativeCall& c) {
    auto it = world().blips.find(c.i(0));
    return it == world().blips.end() ? nullptr : &it->second;
}

}  // namespace

Vec3 blipPosition(const Blip& b) {
    if (b.entity != 0) {
        if (const Entity* e = findEntity(b.entity)) return e->position;
    }
    return b.position;
}

void registerBlipNatives() {
    namespace n = bm::native;
    setHandler(n::ADD_BLIP_FOR_COORD, [](NativeCall& c) {
        const int handle =
            takeHandle(world().nextBlip, HandleKind::Blip, [](int h) { return world().blips.count(h) > 0; });
        Blip b;
        b.position = Vec3{c.f(0), c.f(1), c.f(2)};
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    // A blip on an entity stands where the entity stood when it was added.
    setHandler(n::ADD_BLIP_FOR_ENTITY, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        if (!e) return;
        const int handle =
            takeHandle(world().nextBlip, HandleKind::Blip, [](int h) { return world().blips.count(h) > 0; });
        Blip b;
        b.position = e->position;
        b.entity = c.i(0);
        world().blips.emplace(handle, b);
        c.ret(handle);
    });
    setHandler(n::SET_BLIP_SCALE, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->scale = c.f(1);
    });
    setHandler(n::SET_BLIP_FLASH_TIMER, [](NativeCall& c) {
        if (Blip* b = blip(c)) b->flashMs = c.i(1);
    });
    // A literal name is a text command: "STRING" with one component, ended on the blip.
    setHandler(n::BEGIN_TEXT_COMMAND_SET_BLIP_NAME, [](NativeCall& c) {
        ScreenText open;
        open.format = c.str(0);
        world().openText = std::move(open);
    });
    setHandler(n::END_TEXT_COMMAND_SET_BLIP_NAME, [](NativeCall& c) {
        auto& open = world().openText;
        if (!open) return;
        if (Blip* b = blip(c)) b->nameText = open->text;
        open.reset();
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
