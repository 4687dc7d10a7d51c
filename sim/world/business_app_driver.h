// The business app as a player works it in the simulated game: the app's movie on screen, the
// overlay it shows, and a click on one of its buttons (the movie's selection code).
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// An upgrade row of the app as the plug-in last sent it: offered for sale or not.
struct AppUpgradeRow {
    int id = 0;
    std::string label, icon;  // label names, as sent (the movie looks them up)
    float price = 0;
    bool available = false;
};

// A buyer the app offers, and whether the plug-in left its sell button clickable.
struct AppBuyerRow {
    int id = 0;
    std::string details, goods;  // label names, as sent
    int value = 0;
    bool open = false;
};

// The app's screen as the movie's method calls so far have filled it: the business and its
// figures, the upgrades and buyers with their status (the latest call for each row wins; a new
// business entry starts the rows afresh), the screen last shown and the overlay up.
struct AppScreen {
    std::string playerName;
    bool business = false;  // an ADD_BUSINESS call has come
    bool setUp = false;
    std::string caption, text;
    int product = 0, supplies = 0, earnings = 0, raids = 0, sales = 0;
    float supplyPrice = 0;
    int resupplyPercent = 0, losSantosPercent = 0, blainePercent = 0;
    bool productionOffered = false;  // the latest SET_START_PRODUCTION_STATUS
    std::vector<AppUpgradeRow> upgrades;
    std::vector<AppBuyerRow> buyers;
    int screen = -1;
    AppOverlay overlay;
};
AppScreen appScreen(int movie);

// Why the button behind a selection code cannot be clicked on this screen (a buyer or an upgrade
// the plug-in sent as disabled), naming the call that disabled it; empty when it can be.
std::string disabledAppButton(const AppScreen& screen, int code);

enum class ClickResult { Read, AppClosed, NotRead, Busy, Disabled };
// Puts `code` under the cursor, presses the accept control (`control` on pad 2: 237 is the mouse
// button, 201 the accept key) for one frame, and runs frames through `runFrame` until the app has
// read the movie's answer and finished acting on it: the app has run its next frame, or released
// its movie and left the player in control (at most `maxFrames` in all). Busy: read, but still
// acting. Disabled: the button of `code` is one the plug-in sent as disabled, which the game does not
// let the player click; nothing is pressed.
ClickResult clickAppSelection(int code, const std::function<void()>& runFrame, int control = 237, int maxFrames = 600);

// Adds the app's game texts (overlay messages and buttons, upgrade and buyer rows) and the phone's
// soft-key texts to the simulated game's labels.
void addBusinessAppLabels();

}  // namespace sim
