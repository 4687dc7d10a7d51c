// The player's pad: controls pressed for a number of frames, read through the game's control
// queries. "Just pressed" holds only in the first frame of a press.
#pragma once

#include <map>
#include <utility>

namespace sim {

struct Press {
    int fromFrame = 0;
    int toFrame = 0;  // inclusive
};

struct ControlState {
    std::map<std::pair<int, int>, Press> presses;  // (pad, control)
    // Controls disabled by the script, and the frame they were disabled in (one frame each).
    std::map<std::pair<int, int>, int> disabledInFrame;
};

ControlState& controlState();
void resetControls();

// Presses the control for `frames` frames starting with the next frame the game runs.
void pressControl(int pad, int control, int frames = 1);
bool controlPressed(int pad, int control);
bool controlJustPressed(int pad, int control);

}  // namespace sim
