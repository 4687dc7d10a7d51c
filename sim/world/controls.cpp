// The pad as the game keeps it: presses a scenario or a test makes, controls disabled for a frame
// and the values of the analogue ones.
#include "controls.h"

#include "script_host/host.h"

namespace sim {

// Answers control queries by comparing stored frame numbers with currentFrame(), so nothing is
// counted down from frame to frame. pressControl stores an inclusive frame range, which held and
// justHeld test. A disabled control counts as such only while its stamp equals the current frame,
// so the script has to disable it again in each frame. All of this sits in one shared state until
// resetControls replaces it.
ControlState& controlState() {
    static ControlState state;
    return state;
}

void resetControls() { controlState() = ControlState{}; }

void pressControl(int pad, int control, int frames) {
    const int from = currentFrame();
    // One press is kept per pad and control, so a new one replaces the old. At frame 100, 3 frames
    // give 100 to 102; zero or fewer count as one.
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

float controlNormal(int pad, int control) {
    // Tested first, so that disabling also hides a value set for the control.
    if (disabled(pad, control)) return 0.0f;
    const auto& values = controlState().values;
    auto it = values.find({pad, control});
    if (it != values.end()) return it->second;
    return controlPressed(pad, control) ? 1.0f : 0.0f;
}

bool controlJustPressedEvenDisabled(int pad, int control) { return justHeld(pad, control); }

}  // namespace sim
