// Script drawing: the alignment in force, sprites, rectangles and markers, each captured into
// the frame's screen record.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

// Records what a script draws into the current screen record instead of painting it. The alignment
// is shared state in the world: a script sets it, draws, then resets it, and sprites and
// rectangles each take a copy of whatever is in force at the moment they are drawn. Markers are
// placed in three dimensions and carry no alignment. Only sprites depend on a texture dictionary
// having loaded.
bool textureDictLoaded(const std::string& name) {
    auto it = world().textureDictionaries.find(name);
    // A dictionary with no entry counts as not loaded; one with an entry is usable from its loaded
    // frame onwards, that frame included.
    return it != world().textureDictionaries.end() && currentFrame() >= it->second.loadedFrame;
}

}  // namespace

void registerGraphicsNatives() {
    namespace n = bm::native;
    setHandler(n::SET_SCRIPT_GFX_ALIGN, [](NativeCall& c) {
        // Only the flag and the two alignment codes change here; offsets and sizes from an earlier
        // PARAMS call stay in force.
        world().alignment.set = true;
        world().alignment.horizontal = c.i(0);
        world().alignment.vertical = c.i(1);
    });
    setHandler(n::SET_SCRIPT_GFX_ALIGN_PARAMS, [](NativeCall& c) {
        DrawAlignment& a = world().alignment;
        // These four values are stored without touching the set flag, so the two alignment calls
        // can come in either order.
        a.x = c.f(0);
        a.y = c.f(1);
        a.w = c.f(2);
        a.h = c.f(3);
    });
    // Assigning a default value clears the codes, the parameters and the flag together.
    setHandler(n::RESET_SCRIPT_GFX_ALIGN, [](NativeCall&) { world().alignment = DrawAlignment{}; });
    // Sprites of a dictionary that has not loaded draw nothing.
    setHandler(n::DRAW_SPRITE, [](NativeCall& c) {
        if (!textureDictLoaded(c.str(0))) return;
        Sprite s;
        s.dictionary = c.str(0);
        s.texture = c.str(1);
        s.x = c.f(2);
        s.y = c.f(3);
        s.w = c.f(4);
        s.h = c.f(5);
        s.heading = c.f(6);
        s.colour = Colour{c.i(7), c.i(8), c.i(9), c.i(10)};
        // A copy, so a reset after the draw does not alter what this sprite recorded.
        s.alignment = world().alignment;
        currentScreen().sprites.push_back(std::move(s));
    });
    setHandler(n::DRAW_RECT, [](NativeCall& c) {
        Rectangle r;
        r.x = c.f(0);
        r.y = c.f(1);
        r.w = c.f(2);
        r.h = c.f(3);
        r.colour = Colour{c.i(4), c.i(5), c.i(6), c.i(7)};
        r.alignment = world().alignment;
        currentScreen().rectangles.push_back(r);
    });
    setHandler(n::DRAW_MARKER, [](NativeCall& c) {
        Marker m;
        m.type = c.i(0);
        for (int k = 0; k < 3; ++k) {
            // Four vectors lie one after another, three slots each. For k = 1 the y parts come
            // from slots 2, 5, 8 and 11; the last vector ends at slot 12, which is why the colour
            // starts at 13.
            m.position[k] = c.f(1 + k);
            m.direction[k] = c.f(4 + k);
            m.rotation[k] = c.f(7 + k);
            m.scale[k] = c.f(10 + k);
        }
        m.colour = Colour{c.i(13), c.i(14), c.i(15), c.i(16)};
        m.bob = c.b(17);
        m.faceCamera = c.b(18);
        m.p19 = c.i(19);
        m.rotate = c.b(20);
        // The dictionary name is recorded as given, with no check that it has loaded.
        m.textureDictionary = c.str(21);
        m.textureName = c.str(22);
        m.drawOnEntities = c.b(23);
        currentScreen().markers.push_back(std::move(m));
    });
}

}  // namespace sim
