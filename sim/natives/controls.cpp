// The pad: controls pressed by a scenario or a test, read by the game's control queries.
#include "world/controls.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"

namespace sim {

void registerControlNatives() {
    namespace n = bm::native;
    setHandler(n::IS_CONTROL_JUST_PRESSED, [](NativeCall& c) { c.retBool(controlJustPressed(c.i(0), c.i(1))); });
    setHandler(n::IS_CONTROL_PRESSED, [](NativeCall& c) { c.retBool(controlPressed(c.i(0), c.i(1))); });
    setHandler(n::IS_DISABLED_CONTROL_JUST_PRESSED,
               [](NativeCall& c) { c.retBool(controlJustPressedEvenDisabled(c.i(0), c.i(1))); });
    setHandler(n::GET_CONTROL_NORMAL, [](NativeCall& c) { c.retFloat(controlNormal(c.i(0), c.i(1))); });
    setHandler(n::IS_USING_KEYBOARD_AND_MOUSE, [](NativeCall& c) { c.retBool(controlState().keyboardAndMouse); });
    // Stores the number of the current frame under the pair of arguments instead of a plain flag,
    // so the entry tells in which frame the control was disabled. Disabling it again in a later
    // frame overwrites the number.
    setHandler(n::DISABLE_CONTROL_ACTION, [](NativeCall& c) {
        controlState().disabledInFrame[{c.i(0), c.i(1)}] = currentFrame();
    });
    // Removes the entry, which takes back a disable made earlier in the same frame. Without an
    // entry nothing happens.
    setHandler(n::ENABLE_CONTROL_ACTION, [](NativeCall& c) { controlState().disabledInFrame.erase({c.i(0), c.i(1)}); });
}

}  // namespace sim
