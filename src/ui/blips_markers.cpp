#include "ui/blips_markers.h"

#include "host/invoke.h"

namespace bm {

void drawMarker(const Vector3& position, float width, float height, const Colour& colour) {
    const char* const none = nullptr;
    invoke(native::DRAW_MARKER, 1, position.x, position.y, position.z, 0.0f, 0.0f, 0.0f, 0.0f, 180.0f, 0.0f, width,
           width, height, colour.red, colour.green, colour.blue, colour.alpha, 0, 1, 2, 0, none, none, 0);
}

void removeBlip(int blip) {
    // 0 stands for no blip in the mission lists (a served point, a courier dealt with): the game
    // has nothing to remove.
    if (blip == 0) return;
    invoke(native::SET_BLIP_SPRITE, blip, 0);
    invoke(native::SET_BLIP_ALPHA, blip, 0);
    invoke(native::SET_BLIP_ROUTE, blip, 0);
    invoke(native::SET_BLIP_DISPLAY, blip, 0);
    invoke(native::REMOVE_BLIP, &blip);
}

}  // namespace bm
