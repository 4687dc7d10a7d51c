// The business app on the desk computer: the game's "BIKER_BUSINESSES" screen, filled with the
// business figures and offers, read back through the movie's current selection, and acted on
// mostly through a confirmation overlay.
#pragma once

#include <cstdint>
#include <string>

#include "host/game_utilities.h"

namespace bm {

// What a confirmation overlay does when the player confirms it (the movie's first overlay
// button). Kept as plain numbers: the value is what the app remembers between two selections.
namespace app_action {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kStartSetUp = 2;
inline constexpr std::int32_t kToggleProduction = 3;
inline constexpr std::int32_t kNoAction = 6;  // set by the supplies tab; confirming it does nothing
inline constexpr std::int32_t kBuyEquipment = 8;
inline constexpr std::int32_t kBuySecurity = 9;
inline constexpr std::int32_t kBuyStaff = 10;
inline constexpr std::int32_t kStealSupplies = 11;
inline constexpr std::int32_t kBuySupplies = 15;
inline constexpr std::int32_t kSellFirstArea = 342;  // first of the two sale confirmations
inline constexpr std::int32_t kSellSecondArea = 343;
inline constexpr std::int32_t kSaleConfirmedFirstArea = 500;  // the sale starts on the next OK
inline constexpr std::int32_t kSaleConfirmedSecondArea = 501;
}  // namespace app_action

struct BusinessApp {
    MovieHandle appMovie;               // -1 while the app is closed
    bool movieLoaded = false;           // the movie loaded when the app opened: it may be called
    bool awaitingSelection = false;     // a selection was asked for and its answer not yet read
    std::int32_t selectionRequest = 0;  // the movie's handle of that answer
    std::int32_t lastSelection = 0;     // the last selection code the movie answered
    std::int32_t pendingAction = 0;     // what the overlay on show does when confirmed
};

// What the player chose in the app that reaches beyond it: back to the desk, a mission (which
// leaves the premises first), or a purchase that re-dresses the interior. The app hands it back
// from updateApp and whoever runs the app carries it out.
struct AppChoice {
    enum class Kind {
        kNone,
        kBackToDesk,       // the app has closed: turn from the computer, then seated at the desk
        kStartSetUp,       // leave the premises, then the set-up mission
        kStartResupply,    // leave the premises, then the mission pickResupplyMission chooses
        kStartSale,        // leave the premises, then pickSellMission(saleArea)
        kRedressInterior,  // refreshInterior, then finishAppChoice
    };
    Kind kind = Kind::kNone;
    std::int32_t saleArea = 0;
    // kRedressInterior: once the interior is dressed again, the game's auto-save, then the note that
    // the supplies were paid.
    bool autoSave = false;
    bool suppliesPaidNote = false;
};

BusinessApp& businessApp();

// Requests the movie, waits until it has loaded (a frame at a time), sends the business data and
// shows the business screen.
void openApp();
// Sends the player, the business, its figures, the upgrades and the buyers to the movie; nothing
// while the app is closed or its movie never loaded.
void sendBusinessData();
// Every frame while the app is open (state::kInApp): draws the movie, keeps the game's
// controls and menus off it, closes it on the back controls, forwards the mouse and the accept
// controls, and acts on the selection the movie reports; what it chose beyond the app comes back.
AppChoice updateApp();
// The app's part of a kRedressInterior choice after the interior was dressed again.
void finishAppChoice(const AppChoice& choice);
// Releases the app's movie and marks the app closed.
void releaseAppMovie();
// Keeps the app on screen for `ms` of game time, drawing its movie every frame, while a fade
// runs over it; with the app closed (or its movie not loaded) it only waits.
void holdAppOnScreen(std::int32_t ms);

void showOverlay(const std::string& message, const std::string& first, const std::string& second);

// Two counters as a whole percentage 0..100, as the business statistics show them.
std::int32_t statPercent(std::int32_t a, std::int32_t b);

}  // namespace bm
