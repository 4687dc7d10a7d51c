// The pad: controls pressed by a scenario or a test, read by the game's control queries.
#include "world/controls.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"

namespace sim {

ControlState& controlState() {
    static ControlState state;
    return state;
}

void resetControls() { controlState() = ControlState{}; }

void pressControl(int pad, int control, int frames) {
    const int from = currentFrame();
    controlState().presses[{pad, control}] = Press{from, from + (frames > 0 ? frames : 1) - 1};
}

namespace {

bool held(int pad, int control) {
    const auto& presses = controlState().presses;
    auto it = presses.find({pad, control});
    return it != presses.end() && currentFrame() >= it->second.fromFrame && currentFrame() <= it->second.toFrame;
}

bool justHeld(int pad, int control) {
    const auto& presses = controlState().presses;
    auto it = presses.find({pad, control});
    return it != presses.end() && currentFrame() == it->second.fromFrame;
}

bool disabled(int pad, int control) {
    const auto& off = controlState().disabledInFrame;
    auto it = off.find({pad, control});
    return it != off.end() && it->second == currentFrame();
}

}  // namespace

bool controlPressed(int pad, int control) { return held(pad, control) && !disabled(pad, control); }
bool controlJustPressed(int pad, int control) { return justHeld(pad, control) && !disabled(pad, control); }

void setControlValue(int pad, int control, float value) { controlState().values[{pad, control}] = value; }

void setCursor(float x, float y) {
    setControlValue(0, 239, x);
    setControlValue(0, 240, y);
}

namespace {

// A disabled control reads 0 through the ordinary query.
float controlNormal(int pad, int control) {
    if (disabled(pad, control)) return 0.0f;
    const auto& values = controlState().values;
    auto it = values.find({pad, control});
    if (it != values.end()) return it->second;
    return controlPressed(pad, control) ? 1.0f : 0.0f;
}

}  // namespace

void registerControlNatives() {
    namespace n = bm::native;
    setHandler(n::IS_CONTROL_JUST_PRESSED, [](NativeCall& c) { c.retBool(controlJustPressed(c.i(0), c.i(1))); });
    setHandler(n::IS_CONTROL_PRESSED, [](NativeCall& c) { c.retBool(controlPressed(c.i(0), c.i(1))); });
    setHandler(n::IS_DISABLED_CONTROL_JUST_PRESSED, [](NativeCall& c) { c.retBool(justHeld(c.i(0), c.i(1))); });
    setHandler(n::GET_CONTROL_NORMAL, [](NativeCall& c) { c.retFloat(controlNormal(c.i(0), c.i(1))); });
    setHandler(n::IS_USING_KEYBOARD_AND_MOUSE, [](NativeCall& c) { c.retBool(controlState().keyboardAndMouse); });
    setHandler(n::DISABLE_CONTROL_ACTION, [](NativeCall& c) {
        controlState().disabledInFrame[{c.i(0), c.i(1)}] = currentFrame();
    });
    setHandler(n::ENABLE_CONTROL_ACTION, [](NativeCall& c) { controlState().disabledInFrame.erase({c.i(0), c.i(1)}); });
}

}  // namespace sim
