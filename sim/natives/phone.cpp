// The phone in the player's hand (type, position, rotation, the display values its poses use)
// and its screen: the phone movie drawn into a box of the screen, the caller name component, the
// shutdown call.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/movies.h"
#include "world/world.h"

namespace sim {

void registerPhoneNatives() {
    namespace n = bm::native;
    setHandler(n::CREATE_MOBILE_PHONE, [](NativeCall& c) { world().phone.handset.phoneType = c.i(0); });
    setHandler(n::DESTROY_MOBILE_PHONE, [](NativeCall&) { world().phone.handset.phoneType = -1; });
    setHandler(n::SET_MOBILE_PHONE_POSITION, [](NativeCall& c) {
        for (int k = 0; k < 3; ++k) world().phone.handset.position[k] = c.f(k);
    });
    setHandler(n::SET_MOBILE_PHONE_ROTATION, [](NativeCall& c) {
        for (int k = 0; k < 3; ++k) world().phone.handset.rotation[k] = c.f(k);
    });
    setHandler(n::GET_IS_HIDEF, [](NativeCall& c) { c.retBool(world().phone.handset.hiDef); });
    setHandler(n::GET_SAFE_ZONE_SIZE, [](NativeCall& c) { c.retFloat(world().phone.handset.safeZone); });
    setHandler(n::SET_TEXT_RENDER_ID, [](NativeCall&) { ++world().phone.handset.renderTargetCalls; });
    // The phone screen is the phone movie drawn into a box of the screen every frame.
    setHandler(n::DRAW_SCALEFORM_MOVIE, [](NativeCall& c) {
        world().phone.handset.drawnMovie = c.i(0);
        world().phone.handset.drawnFrame = currentFrame();
    });
    // The caller's name on the call screen: a component of the open text argument.
    setHandler(n::ADD_TEXT_COMPONENT_SUBSTRING_PHONE_NUMBER, [](NativeCall& c) {
        auto& open = world().openText;
        if (!open) return;
        open->text += c.str(0);
        open->components.push_back(TextComponent{false, c.str(0), 0});
    });
    // A method call without arguments, as the phone is shut down with.
    setHandler(n::CALL_SCALEFORM_MOVIE_METHOD, [](NativeCall& c) {
        if (findMovie(c.i(0))) {
            world().movieCalls.byMovie[c.i(0)].push_back(MovieMethodCall{currentFrame(), c.str(1), {}});
        }
    });
}

}  // namespace sim
