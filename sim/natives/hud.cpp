// The HUD: showing or hiding it and the radar, components hidden for one frame, the loading
// prompt (busy spinner).
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerHudNatives() {
    namespace n = bm::native;
    setHandler(n::IS_HUD_HIDDEN, [](NativeCall& c) { c.retBool(!world().playerState.hudShown); });
    setHandler(n::IS_RADAR_HIDDEN, [](NativeCall& c) { c.retBool(!world().playerState.radarShown); });
    setHandler(n::DISPLAY_HUD, [](NativeCall& c) { world().playerState.hudShown = c.b(0); });
    setHandler(n::DISPLAY_RADAR, [](NativeCall& c) { world().playerState.radarShown = c.b(0); });
    setHandler(n::HIDE_HUD_COMPONENT_THIS_FRAME,
               [](NativeCall& c) { currentScreen().hiddenHudComponents.push_back(c.i(0)); });
    setHandler(n::BUSYSPINNER_IS_ON, [](NativeCall& c) { c.retBool(world().playerState.loadingPromptShown); });
}

}  // namespace sim
