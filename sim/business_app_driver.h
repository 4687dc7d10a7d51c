// The business app as a player works it in the simulated game: the app's movie on screen, the
// overlay it shows, and a click on one of its buttons (the movie's selection code).
#pragma once

#include <functional>
#include <string>

namespace sim {

// The handle of the app's movie while it is open (requested and not released), or 0.
int openAppMovie();

struct AppOverlay {
    bool shown = false;
    std::string message;
    std::string firstButton;
    std::string secondButton;
};
// The overlay on the app's screen after the movie's method calls so far.
AppOverlay appOverlay(int movie);

enum class ClickResult { Read, AppClosed, NotRead, Busy };
// Puts `code` under the cursor, presses the accept control (`control` on pad 2: 237 is the mouse
// button, 201 the accept key) for one frame, and runs frames through `runFrame` until the app has
// read the movie's answer and finished acting on it: the app has run its next frame, or released
// its movie and left the player in control (at most `maxFrames` in all). Busy: read, but still
// acting.
ClickResult clickAppSelection(int code, const std::function<void()>& runFrame, int control = 237, int maxFrames = 600);

// Adds the app's game texts (overlay messages and buttons) to the simulated game's labels.
void addBusinessAppLabels();

}  // namespace sim
