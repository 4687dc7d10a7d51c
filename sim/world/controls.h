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
    // Analogue readings (the mouse cursor and the like) by (pad, control), 0..1; a control
    // without one reads 1 while pressed and 0 otherwise.
    std::map<std::pair<int, int>, float> values;
    bool keyboardAndMouse = false;  // the player plays with keyboard and mouse, not a pad
};

ControlState& controlState();
void resetControls();

// Presses the control for `frames` frames starting with the next frame the game runs.
void pressControl(int pad, int control, int frames = 1);
bool controlPressed(int pad, int control);
bool controlJustPressed(int pad, int control);
// The first frame of a press whether or not the control is disabled in this frame, as the
// game's query of disabled controls reads it.
bool controlJustPressedEvenDisabled(int pad, int control);
// The control's value as the game reads it: the value set for it, else 1 while pressed; a
// control disabled in this frame reads 0.
float controlNormal(int pad, int control);
void setControlValue(int pad, int control, float value);
// Puts the mouse cursor at (x, y), normalised 0..1 across the screen (controls 239 and 240).
void setCursor(float x, float y);

}  // namespace sim
