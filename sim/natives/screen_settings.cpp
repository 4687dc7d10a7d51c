// The HUD hidden for a frame, script drawing order and layer, the player's name.
#include "world/screen_settings.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"

namespace sim {

// Stores what scripts set for drawing, the random seed and the heading alignment calls in the
// shared screenSettings, and reads the player's name back from it. The setters keep just the
// latest value, while alignment calls are counted.
void registerScreenSettingNatives() {
    namespace n = bm::native;
    // Keeps the frame number instead of a flag, so nothing has to be cleared afterwards.
    setHandler(n::HIDE_HUD_AND_RADAR_THIS_FRAME, [](NativeCall&) { screenSettings().hudHiddenFrame = currentFrame(); });
    setHandler(n::SET_SCRIPT_GFX_DRAW_ORDER, [](NativeCall& c) { screenSettings().drawOrder = c.i(0); });
    setHandler(n::SET_SCRIPT_GFX_DRAW_BEHIND_PAUSEMENU,
               [](NativeCall& c) { screenSettings().drawBehindPauseMenu = c.b(0); });
    setHandler(n::SET_RANDOM_SEED, [](NativeCall& c) { screenSettings().randomSeed = c.u(0); });
    setHandler(n::FORCE_ALL_HEADING_VALUES_TO_ALIGN, [](NativeCall&) { ++screenSettings().headingsAligned; });
    setHandler(n::GET_PLAYER_NAME, [](NativeCall& c) { c.retText(screenSettings().playerName.c_str()); });
}

}  // namespace sim
