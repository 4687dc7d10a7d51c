/*
 * Lets a scenario read and click the business app without drawing it. The app's state is rebuilt
 * on demand by replaying the method calls recorded for its movie, so nothing is cached here and a
 * reading is as current as that record. A click first uses this replay to refuse a disabled
 * button, then sets the movie's selection, presses the control and runs frames until the script
 * has read the value and finished acting on it.
 */
#include "business_app_driver.h"

#include "controls.h"
#include "frontend.h"
#include "movie_returns.h"
#include "movies.h"
#include "script_host/host.h"
#include "world.h"

namespace sim {

// A released movie counts as closed, so 0 covers both an app that was never opened and one that
// has been shut.
int openAppMovie() {
    const int handle = movieNamed("BIKER_BUSINESSES");
    const Movie* movie = findMovie(handle);
    return movie && !movie->released ? handle : 0;
}

// Replays the calls in order, so the last one decides: a show followed by a hide gives an empty
// overlay, and a later show replaces all three texts. An argument that was not sent leaves its
// text empty, which is how an overlay with one button is told from one with two.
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

// A missing argument reads as 0, so a call with fewer arguments than expected is harmless. Floats
// are cut toward zero: 2.9 gives 2.
int intArg(const MovieMethodCall& call, std::size_t k) {
    if (k >= call.args.size()) return 0;
    const MovieArgument& a = call.args[k];
    if (a.kind == MovieArgument::Kind::Float) return static_cast<int>(a.f);
    if (a.kind == MovieArgument::Kind::Bool) return a.b ? 1 : 0;
    return a.i;
}
// Accepts a price sent as an integer as well as one sent as a float, falling back to intArg for
// the former.
float floatArg(const MovieMethodCall& call, std::size_t k) {
    if (k >= call.args.size()) return 0;
    const MovieArgument& a = call.args[k];
    return a.kind == MovieArgument::Kind::Float ? a.f : static_cast<float>(intArg(call, k));
}
bool boolArg(const MovieMethodCall& call, std::size_t k) { return intArg(call, k) != 0; }
std::string textArg(const MovieMethodCall& call, std::size_t k) {
    return k < call.args.size() ? call.args[k].text : std::string();
}

// Finds the row or appends a default one, so details and status may arrive in either order and a
// repeated id updates its row instead of adding a second. The reference lasts only until the next
// append to the same vector, so use it before asking for another row.
template <typename Row>
Row& rowWithId(std::vector<Row>& rows, int id) {
    for (Row& row : rows) {
        if (row.id == id) return row;
    }
    rows.push_back(Row{});
    rows.back().id = id;
    return rows.back();
}

}  // namespace

// Folds the movie's whole call history into one picture of the app. A later call overwrites the
// fields it carries and leaves the others alone; methods not named here are ignored. The argument
// positions are those the plug-in sends, so a change to its argument order must be matched here.
AppScreen appScreen(int handle) {
    AppScreen s;
    s.overlay = appOverlay(handle);
    for (const MovieMethodCall& call : movieCalls(handle)) {
        const std::string& m = call.method;
        if (m == "SET_PLAYER_DATA") {
            s.playerName = textArg(call, 0);
        } else if (m == "ADD_BUSINESS") {
            s.business = true;
            s.setUp = intArg(call, 0) != 0;
            s.caption = textArg(call, 2);
            s.text = textArg(call, 3);
            s.product = intArg(call, 8);
            s.supplies = intArg(call, 10);
            s.earnings = intArg(call, 12);
            s.raids = intArg(call, 13);
            s.sales = intArg(call, 14);
            s.supplyPrice = floatArg(call, 16);
            // The business call starts both lists afresh. Rows sent before it are dropped, and
            // those that belong to the new data have to follow it.
            s.upgrades.clear();
            s.buyers.clear();
        } else if (m == "ADD_BUSINESS_STATS") {
            s.resupplyPercent = intArg(call, 1);
            s.losSantosPercent = intArg(call, 2);
            s.blainePercent = intArg(call, 3);
        } else if (m == "ADD_BUSINESS_UPGRADE") {
            AppUpgradeRow& row = rowWithId(s.upgrades, intArg(call, 1));
            row.label = textArg(call, 2);
            row.price = floatArg(call, 3);
            row.icon = textArg(call, 4);
        } else if (m == "SET_BUSINESS_UPGRADE_STATUS") {
            // Touches only the flag, so a row keeps its label and price when its status changes.
            rowWithId(s.upgrades, intArg(call, 1)).available = boolArg(call, 2);
        } else if (m == "SET_START_PRODUCTION_STATUS") {
            s.productionOffered = boolArg(call, 0);
        } else if (m == "ADD_BUSINESS_BUYER") {
            AppBuyerRow& row = rowWithId(s.buyers, intArg(call, 1));
            row.details = textArg(call, 2);
            row.goods = textArg(call, 3);
            row.value = intArg(call, 4);
        } else if (m == "SET_BUSINESS_BUYER_STATUS") {
            rowWithId(s.buyers, intArg(call, 1)).open = boolArg(call, 2);
        } else if (m == "showScreen") {
            s.screen = intArg(call, 0);
        }
    }
    return s;
}

// Returns the reason a click would be refused, or an empty string when it may go ahead. An unknown
// code, or a row that was never sent, also gives an empty string: only a row present and marked
// unavailable blocks the click.
std::string disabledAppButton(const AppScreen& screen, int code) {
    // The sell buttons of the two buyers, and the buy buttons of the upgrade rows (by the row's id).
    static const struct {
        int code;
        bool buyer;
        // The ids do not follow the order of the codes: 3009 is upgrade row 3 and 3010 is row 2.
        int id;
    } kButtons[] = {{3011, true, 1}, {3012, true, 2}, {3008, false, 1}, {3009, false, 3}, {3010, false, 2}};
    for (const auto& b : kButtons) {
        if (b.code != code) continue;
        // Builds the argument list quoted in the message, so code 3009 gives "1, 3, false".
        const std::string which = "1, " + std::to_string(b.id) + ", false";
        if (b.buyer) {
            for (const AppBuyerRow& row : screen.buyers) {
                if (row.id == b.id && !row.open)
                    return "the button of selection " + std::to_string(code) + " (buyer " + std::to_string(b.id) +
                           ") is disabled: the plug-in sent SET_BUSINESS_BUYER_STATUS(" + which +
                           "), and the game does not let a disabled button be clicked";
            }
        } else {
            for (const AppUpgradeRow& row : screen.upgrades) {
                if (row.id == b.id && !row.available)
                    return "the button of selection " + std::to_string(code) + " (upgrade " + std::to_string(b.id) +
                           ") is disabled: the plug-in sent SET_BUSINESS_UPGRADE_STATUS(" + which +
                           "), and the game does not let a disabled button be clicked";
            }
        }
    }
    return {};
}

namespace {

// The app has handed over to the script's next step: its movie is gone and the player has control.
// Closing it hands back to the desk in that frame; a mission start first walks the player out of
// the premises with the control taken away, and gives it back as the mission takes over.
bool appHandedOver() { return openAppMovie() == 0 && world().playerState.control; }

}  // namespace

// Needs runFrame to advance the session by a frame, since the script reads the selection only
// while it runs. The result tells a click that was refused before any input (AppClosed, Disabled)
// from one that was pressed but ran out of frames (NotRead, Busy).
ClickResult clickAppSelection(int code, const std::function<void()>& runFrame, int control, int maxFrames) {
    const int movie = openAppMovie();
    if (movie == 0) return ClickResult::AppClosed;
    if (!disabledAppButton(appScreen(movie), code).empty()) return ClickResult::Disabled;
    // The selection has to be in place before the press, because the script asks the movie for it
    // in response to that press.
    setCurrentSelection(movie, code);
    // Taken before the press, so that values read earlier are not mistaken for the answer to this
    // click.
    const int readBefore = movieReturns().valuesRead;
    pressControl(2, control, 1);
    int readFrame = -1;
    for (int i = 0; i < maxFrames; ++i) {
        runFrame();
        // Remembers the first frame with a read and keeps it. If that is frame 120, a pause menu
        // request in frame 120 still belongs to the same pass of the script and does not end the
        // wait; one in frame 121 does.
        if (readFrame < 0 && movieReturns().valuesRead > readBefore) readFrame = currentFrame();
        if (readFrame < 0) continue;
        // The action is over once the app runs its next frame, or the app has handed over (a
        // mission start).
        if (frontendState().pauseMenuAskedFrame > readFrame || appHandedOver()) return ClickResult::Read;
    }
    // Busy means the selection was read but the app neither ran another frame nor handed over
    // within maxFrames.
    return readFrame < 0 ? ClickResult::NotRead : ClickResult::Busy;
}

// Fills the current world's label table. The wording may change freely, but the keys may not,
// since lookups go by them.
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
    // Texts the app's movie and the phone's look up themselves, by the names the plug-in sends.
    addLabel("OR_UPG_0", "Equipment upgrade");
    addLabel("OR_UPG_1", "Staff upgrade");
    addLabel("OR_UPG_2", "Security upgrade");
    // The number in the name picks the region: 2 is Los Santos, 1 is Blaine County.
    addLabel("OR_BYR_DETAILS2", "A buyer in Los Santos wants your stock.");
    addLabel("OR_BYR_DETAILS1", "A buyer in Blaine County wants your stock.");
    addLabel("OR_GOODS_BYR2", "Offer");
    addLabel("OR_GOODS_BYR1", "Offer");
    addLabel("CELL_202", "Hang up");
    addLabel("CELL_203", "Answer");
    addLabel("CELL_204", "Decline");
    // The supplies offer's label is known to the game by hash only.
    world().labels[0xC54D16C8u] = "Buy supplies for $~1~?";
}

}  // namespace sim
