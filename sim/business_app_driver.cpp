#include "business_app_driver.h"

#include "controls.h"
#include "frontend.h"
#include "host.h"
#include "movie_returns.h"
#include "movies.h"
#include "world.h"

namespace sim {

int openAppMovie() {
    const int handle = movieNamed("BIKER_BUSINESSES");
    const Movie* movie = findMovie(handle);
    return movie && !movie->released ? handle : 0;
}

AppOverlay appOverlay(int handle) {
    AppOverlay overlay;
    for (const MovieMethodCall& call : movieCalls(handle)) {
        if (call.method == "SHOW_OVERLAY") {
            overlay.shown = true;
            overlay.message = call.args.size() > 0 ? call.args[0].text : "";
            overlay.firstButton = call.args.size() > 1 ? call.args[1].text : "";
            overlay.secondButton = call.args.size() > 2 ? call.args[2].text : "";
        } else if (call.method == "HIDE_OVERLAY") {
            overlay = AppOverlay{};
        }
    }
    return overlay;
}

namespace {

// The app has handed over to the script's next step: its movie is gone and the player has control.
// Closing it hands back to the desk in that frame; a mission start first walks the player out of
// the premises with the control taken away, and gives it back as the mission takes over.
bool appHandedOver() { return openAppMovie() == 0 && world().playerState.control; }

}  // namespace

ClickResult clickAppSelection(int code, const std::function<void()>& runFrame, int control, int maxFrames) {
    const int movie = openAppMovie();
    if (movie == 0) return ClickResult::AppClosed;
    setCurrentSelection(movie, code);
    const int readBefore = movieReturns().valuesRead;
    pressControl(2, control, 1);
    int readFrame = -1;
    for (int i = 0; i < maxFrames; ++i) {
        runFrame();
        if (readFrame < 0 && movieReturns().valuesRead > readBefore) readFrame = currentFrame();
        if (readFrame < 0) continue;
        // The action is over once the app runs its next frame, or the app has handed over (a
        // mission start).
        if (frontendState().pauseMenuAskedFrame > readFrame || appHandedOver()) return ClickResult::Read;
    }
    return readFrame < 0 ? ClickResult::NotRead : ClickResult::Busy;
}

void addBusinessAppLabels() {
    // Stand-ins for the game's own wording.
    addLabel("WHOUSE_CONF", "Confirm");
    addLabel("WHOUSE_CANC", "Cancel");
    addLabel("OR_OVRLY_OK", "OK");
    addLabel("bu_bus_setup", "Start the set-up mission for this business?");
    addLabel("or_stop_prod", "Stop production?");
    addLabel("or_start_prod", "Start production?");
    addLabel("or_buy_upgr", "Buy this upgrade?");
    addLabel("or_sell_gd", "Sell your stock to this buyer?");
    addLabel("or_sell_gdb", "The buyer is waiting. Deliver the goods.");
    addLabel("or_mis_na_b", "Your supplies are already full.");
    addLabel("or_steal_sup", "Steal supplies for your business?");
    addLabel("or_bs_pay_nm", "You cannot afford to buy supplies.");
    addLabel("or_rsp_paid", "Supplies purchased.");
    addLabel("or_upgr_own", "You already own this upgrade.");
    addLabel("or_upgr_ns", "Upgrades are available once the business is set up.");
    addLabel("or_upg_no_money", "You cannot afford this upgrade.");
    // The supplies offer's label is known to the game by hash only.
    world().labels[0xC54D16C8u] = "Buy supplies for $~1~?";
}

}  // namespace sim
