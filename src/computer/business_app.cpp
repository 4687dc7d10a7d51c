#include "computer/business_app.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "business/business_save.h"
#include "business/business_state.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/saturating.h"
#include "host/script_hook.h"
#include "ui/movie_call.h"
#include "ui/on_screen_text.h"
#include "ui/widget_rows.h"

namespace bm {
namespace {

constexpr const char* kMovieName = "BIKER_BUSINESSES";
// The app gives up waiting for its movie after this much game time and stays open on a blank
// screen, from which the back controls still lead back to the desk.
constexpr std::int32_t kMovieLoadLimitMs = 10000;

// The bound of the app's wait for its movie: the game time since the request, read at every
// frame the movie is still missing.
class MovieLoadWait {
public:
    static constexpr std::uint32_t kPauseMs = 1;
    bool goOn() const { return gameTimer() - requested_ < kMovieLoadLimitMs; }

private:
    std::int32_t requested_ = gameTimer();
};

// The upgrade rows, in the order the app sends them. A row is offered for sale while `owned`, the
// flag its own purchase sets (kUpgradePurchases: 3009 buys row 3, 3010 row 2), is not set.
struct UpgradeOffer {
    std::int32_t id;  // the movie's upgrade id
    const char* label;
    const char* icon;
    std::int32_t basePrice;
    bool BusinessState::*owned;
};
constexpr std::array<UpgradeOffer, 3> kUpgradeOffers = {{
    {1, "OR_UPG_0", "coke_upg_0", 935000, &BusinessState::equipmentUpgrade},
    {3, "OR_UPG_1", "coke_upg_2", 390000, &BusinessState::personalUpgrade},
    {2, "OR_UPG_2", "coke_upg_1", 570000, &BusinessState::securityUpgrade},
}};

struct UpgradePurchase {
    std::int32_t action;
    bool BusinessState::*flag;
    std::int32_t basePrice;
    const char* loggedName;  // as the log names it
};
constexpr std::array<UpgradePurchase, 3> kUpgradePurchases = {{
    {app_action::kBuyEquipment, &BusinessState::equipmentUpgrade, 935000, "equipment"},
    {app_action::kBuyStaff, &BusinessState::personalUpgrade, 390000, "staff"},
    {app_action::kBuySecurity, &BusinessState::securityUpgrade, 570000, "security"},
}};

// Selections answered with a plain confirmation overlay: the message's label name and the action
// it confirms.
struct ConfirmationOffer {
    std::int32_t code;
    const char* message;
    std::int32_t action;
};
constexpr std::array<ConfirmationOffer, 6> kConfirmationOffers = {{
    {3003, "bu_bus_setup", app_action::kStartSetUp},
    {3008, "or_buy_upgr", app_action::kBuyEquipment},
    {3009, "or_buy_upgr", app_action::kBuyStaff},
    {3010, "or_buy_upgr", app_action::kBuySecurity},
    {3011, "or_sell_gd", app_action::kSellFirstArea},
    {3012, "or_sell_gd", app_action::kSellSecondArea},
}};

// The supplies purchase message: its "~1~" is the price.
constexpr std::uint32_t kSupplyPurchaseLabel = 0xC54D16C8u;
// The float bit pattern of -1.0, as the input event's four trailing values.
constexpr std::int32_t kNoInputValue = -1082130432;

std::int32_t toInt32Floor(double v) { return saturatingInt32(std::floor(v)); }

std::int32_t movie() { return businessApp().appMovie.handle; }

// What the buyers offer for the product on hand, in the first and the second sale area.
double unitValue(const BusinessState& s) { return s.equipmentUpgrade ? 6405.4 : 4820.0; }

std::int32_t firstBuyerOffer(const BusinessState& s) {
    return toInt32Floor(static_cast<double>(s.product) * unitValue(s) * static_cast<double>(s.saleFactor) *
                        (1.0 + 0.3 * s.site.regionFactor));
}

std::int32_t secondBuyerOffer(const BusinessState& s) {
    return toInt32Floor(static_cast<double>(s.saleFactor) * (1.3 - 0.3 * s.site.regionFactor) *
                        static_cast<double>(s.product) * unitValue(s));
}

float upgradePrice(const BusinessState& s, std::int32_t basePrice) {
    return s.priceFactor * static_cast<float>(basePrice);
}

void showConfirmation(const std::string& message) { showOverlay(message, "WHOUSE_CONF", "WHOUSE_CANC"); }
void showInformation(const std::string& message) { showOverlay(message, "OR_OVRLY_OK", ""); }

void sendUpgradeRows(const BusinessState& s, bool withOwnership) {
    for (const UpgradeOffer& row : kUpgradeOffers) {
        callMovieMethod(movie(), "ADD_BUSINESS_UPGRADE",
                        {1, row.id, row.label, upgradePrice(s, row.basePrice), row.icon});
        const bool forSale = withOwnership && !(s.*row.owned);
        callMovieMethod(movie(), "SET_BUSINESS_UPGRADE_STATUS", {1, row.id, forSale});
    }
}

AppChoice choose(AppChoice::Kind kind) { return AppChoice{kind}; }

AppChoice redressInterior(bool autoSave, bool suppliesPaidNote) {
    return AppChoice{AppChoice::Kind::kRedressInterior, 0, autoSave, suppliesPaidNote};
}

AppChoice buySupplies() {
    BusinessState& s = business();
    if (s.supplies == 100) {
        showInformation(gameText("or_mis_na_b"));
        return {};
    }
    const std::int32_t amount = s.suppliesToFill();
    const std::int32_t price = s.supplyPrice();
    // A cash the game does not answer for buys nothing.
    const std::optional<std::int32_t> cash = readCash();
    if (!cash || *cash < price) {
        showInformation(gameText("or_bs_pay_nm"));
        return {};
    }
    setCash(*cash - price);
    const std::int32_t before = s.supplies;
    s.supplies = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(s.supplies) + amount, 100));
    logLine("Bought supplies in the app: %d for $%s, supplies %d to %d", amount, formatThousands(price, false).c_str(),
            before, s.supplies);
    saveBusiness();
    return redressInterior(true, true);
}

AppChoice buyUpgrade(const UpgradePurchase& upgrade) {
    BusinessState& s = business();
    if (s.*upgrade.flag) {
        showInformation(gameText("or_upgr_own"));
        return {};
    }
    const std::int32_t price = saturatingInt32(upgradePrice(s, upgrade.basePrice));
    const std::optional<std::int32_t> cash = readCash();
    if (!cash || *cash < price) {
        showInformation(gameText("or_upg_no_money"));
        return {};
    }
    s.*upgrade.flag = true;
    setCash(*cash - price);
    logLine("Bought the %s upgrade in the app for $%s", upgrade.loggedName, formatThousands(price, false).c_str());
    saveBusiness();
    return redressInterior(true, false);  // the interior re-dressed also sends the business data again
}

// The first overlay button: carries out what the overlay on show offered, or hands it back.
AppChoice confirmOverlay() {
    BusinessApp& app = businessApp();
    const std::int32_t action = app.pendingAction;
    if (action == app_action::kSaleConfirmedFirstArea || action == app_action::kSaleConfirmedSecondArea) {
        app.pendingAction = app_action::kNone;
        const std::int32_t area = action == app_action::kSaleConfirmedFirstArea ? 1 : 0;
        return AppChoice{AppChoice::Kind::kStartSale, area};
    }
    callMovieMethod(movie(), "HIDE_OVERLAY");
    app.pendingAction = app_action::kNone;
    AppChoice choice;
    switch (action) {
        case app_action::kSellFirstArea:
        case app_action::kSellSecondArea:
            // The sale asks twice: this note's OK starts it.
            showInformation(gameText("or_sell_gdb"));
            app.pendingAction = action == app_action::kSellFirstArea ? app_action::kSaleConfirmedFirstArea
                                                                     : app_action::kSaleConfirmedSecondArea;
            break;
        case app_action::kStealSupplies:
            if (business().product < 100) choice = choose(AppChoice::Kind::kStartResupply);
            break;
        case app_action::kBuySupplies:
            choice = buySupplies();
            break;
        case app_action::kStartSetUp:
            choice = choose(AppChoice::Kind::kStartSetUp);
            break;
        case app_action::kToggleProduction:
            business().producing = !business().producing;
            logLine("Production %s in the app: supplies %d, product %d", business().producing ? "started" : "stopped",
                    business().supplies, business().product);
            saveBusiness();
            choice = redressInterior(false, false);
            break;
        default:
            for (const UpgradePurchase& upgrade : kUpgradePurchases) {
                if (upgrade.action == action) choice = buyUpgrade(upgrade);
            }
            break;
    }
    app.lastSelection = 0;
    return choice;
}

AppChoice handleSelection(std::int32_t code) {
    BusinessApp& app = businessApp();
    const BusinessState& s = business();
    for (const ConfirmationOffer& offer : kConfirmationOffers) {
        if (offer.code == code) {
            showConfirmation(gameText(offer.message));
            app.pendingAction = offer.action;
            return {};
        }
    }
    switch (code) {
        case 101:
            return confirmOverlay();
        case 102:
            callMovieMethod(movie(), "HIDE_OVERLAY");
            app.lastSelection = 0;
            break;
        case 999:
            callMovieMethod(movie(), "showScreen", {4});
            break;
        case 3002:
            // Information only: an earlier cancelled confirmation must not ride on this OK.
            if (s.equipmentUpgrade && s.personalUpgrade && s.securityUpgrade) {
                showInformation(gameText("or_upgr_own"));
                app.pendingAction = app_action::kNone;
            }
            if (s.firstTime) {
                showInformation(gameText("or_upgr_ns"));
                app.pendingAction = app_action::kNone;
            }
            break;
        case 3005:
            showConfirmation(gameText(s.producing ? "or_stop_prod" : "or_start_prod"));
            app.pendingAction = app_action::kToggleProduction;
            break;
        case 3006:
            app.pendingAction = app_action::kNoAction;
            break;
        case 3014:
            showConfirmation(replacePlaceholder(labelText(kSupplyPurchaseLabel), "~1~",
                                                literalReplacement(formatThousands(s.supplyPrice(), true)), false));
            app.pendingAction = app_action::kBuySupplies;
            break;
        case 3015:
            showConfirmation(gameText(s.supplies >= 100 ? "or_mis_na_b" : "or_steal_sup"));
            app.pendingAction = app_action::kStealSupplies;
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

void releaseAppMovie() {
    BusinessApp& app = businessApp();
    releaseMovie(app.appMovie);
    app.appMovie = resetMovieHandle(app.appMovie);
    app.movieLoaded = false;
}

void holdAppOnScreen(std::int32_t ms) {
    const MovieHandle& app = businessApp().appMovie;
    const std::int32_t start = gameTimer();
    if (app.handle == -1 || !invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, app.handle)) {
        shv::scriptWait(static_cast<std::uint32_t>(ms));
        return;
    }
    while (gameTimer() - start < ms) {
        drawMovieFullScreen(app);
        shv::scriptWait(0);
    }
}

void showOverlay(const std::string& message, const std::string& first, const std::string& second) {
    if (!businessApp().movieLoaded) return;
    callMovieMethod(movie(), "SHOW_OVERLAY", {message, first, second});
}

void openApp() {
    BusinessApp& app = businessApp();
    // A question left unanswered when the app was last closed belongs to that screen.
    app.awaitingSelection = false;
    app.appMovie.handle = invoke<int>(native::REQUEST_SCALEFORM_MOVIE_INSTANCE, kMovieName);
    const bool loaded = waitUntilLoaded(
        MovieLoadWait{}, [&] { return invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, app.appMovie.handle); });
    app.movieLoaded = loaded;
    // A movie that never loaded takes no calls: the app stays blank but still closes.
    if (!loaded) {
        noteAssetNeverLoaded("Movie", kMovieName);
        return;
    }
    sendBusinessData();
    callMovieMethod(movie(), "showScreen", {5});
}

void sendBusinessData() {
    if (!businessApp().movieLoaded) return;  // no app on screen (or a blank one): nothing to send
    const BusinessState& s = business();
    const std::int32_t m = movie();
    const std::string playerName = invoke<std::string>(native::GET_PLAYER_NAME, invoke<int>(native::PLAYER_ID));
    callMovieMethod(m, "SET_PLAYER_DATA", {playerName.c_str(), 1});
    const std::string& caption = s.site.siteCaption;
    const std::string& text = s.site.siteText;
    if (s.firstTime) {
        // Not set up yet: no figures, no upgrades, the buyers unavailable.
        callMovieMethod(m, "ADD_BUSINESS", {0, 4, caption, text, caption, 4, 0, 0, 0, 0, 0, false, 0, 0, 0, true, 0});
        callMovieMethod(m, "ADD_BUSINESS_STATS", {0, 0, 0, 0, 0, 0});
    } else {
        callMovieMethod(m, "ADD_BUSINESS",
                        {1, 4, caption, text, caption, 1, 0, 0, s.product, 0, s.supplies, true, s.totalEarnings,
                         s.productionCNRaided, saturatingSum(s.totalSellsLosSantos, s.totalFailsBlaineCountry), true,
                         static_cast<float>(s.supplyPrice())});
        callMovieMethod(m, "ADD_BUSINESS_STATS",
                        {1, statPercent(s.totalResupplySuccess, s.totalResupplyFailed),
                         statPercent(s.totalFailsLosSantos, s.totalSellsLosSantos),
                         statPercent(s.totalFailsBlaineCountry, s.totalSellsBlaineCountry), s.productionCNSupplies,
                         s.productionCNCapacity});
        sendUpgradeRows(s, false);
        callMovieMethod(m, "SET_START_PRODUCTION_STATUS", {s.producing});
        sendUpgradeRows(s, true);
        callMovieMethod(m, "SET_START_PRODUCTION_STATUS", {true});
    }
    callMovieMethod(m, "ADD_BUSINESS_BUYER", {1, 1, "OR_BYR_DETAILS2", "OR_GOODS_BYR2", firstBuyerOffer(s)});
    callMovieMethod(m, "ADD_BUSINESS_BUYER", {1, 2, "OR_BYR_DETAILS1", "OR_GOODS_BYR1", secondBuyerOffer(s)});
    const bool buyersOpen = !s.firstTime;
    callMovieMethod(m, "SET_BUSINESS_BUYER_STATUS", {1, 1, buyersOpen});
    callMovieMethod(m, "SET_BUSINESS_BUYER_STATUS", {1, 2, buyersOpen});
}

AppChoice updateApp() {
    BusinessApp& app = businessApp();
    // The rows were drawn this frame leaving the HUD to the app's whole-HUD hide below, which the
    // pause menu skips: they hide the HUD parts under them themselves.
    if (invoke<bool>(native::IS_PAUSE_MENU_ACTIVE)) {
        hideHudUnderRows();
        return {};
    }

    invoke(native::FORCE_ALL_HEADING_VALUES_TO_ALIGN, playerPedThisFrame());
    invoke(native::SET_SCRIPT_GFX_DRAW_ORDER, 1);
    if (app.movieLoaded) drawMovieFullScreen(app.appMovie);
    invoke(native::SET_RANDOM_SEED, 4);
    invoke(native::SET_SCRIPT_GFX_DRAW_BEHIND_PAUSEMENU, 1);

    static constexpr std::array<int, 10> kDisabledControls = {37, 27, 19, 45, 24, 45, 270, 271, 272, 273};
    for (int control : kDisabledControls) invoke(native::DISABLE_CONTROL_ACTION, 2, control, 0);
    invoke(native::DISABLE_FRONTEND_THIS_FRAME);
    invoke(native::SUPPRESS_FRONTEND_RENDERING_THIS_FRAME);
    invoke(native::HIDE_HUD_AND_RADAR_THIS_FRAME);

    // The back controls close the app and turn the player back to the desk.
    if (invoke<bool>(native::IS_CONTROL_PRESSED, 0, 199) || invoke<bool>(native::IS_CONTROL_PRESSED, 0, 200)) {
        invoke(native::SET_PAUSE_MENU_ACTIVE, 0);
        releaseAppMovie();
        return choose(AppChoice::Kind::kBackToDesk);
    }
    if (!app.movieLoaded) return {};

    if (invoke<bool>(native::IS_USING_KEYBOARD_AND_MOUSE, 0)) {
        const float x = invoke<float>(native::GET_CONTROL_NORMAL, 0, 239);
        const float y = invoke<float>(native::GET_CONTROL_NORMAL, 0, 240);
        callMovieMethod(movie(), "SET_MOUSE_INPUT", {x, y});
    }

    invoke(native::ENABLE_CONTROL_ACTION, 2, 201, 1);
    invoke(native::ENABLE_CONTROL_ACTION, 2, 237, 1);
    if (invoke<bool>(native::IS_CONTROL_JUST_PRESSED, 2, 201) ||
        invoke<bool>(native::IS_CONTROL_JUST_PRESSED, 2, 237)) {
        app.awaitingSelection = true;
        callMovieMethod(movie(), "SET_INPUT_EVENT",
                        {201.0f, kNoInputValue, kNoInputValue, kNoInputValue, kNoInputValue});
        invoke(native::BEGIN_SCALEFORM_MOVIE_METHOD, movie(), "GET_CURRENT_SELECTION");
        app.selectionRequest = invoke<int>(native::END_SCALEFORM_MOVIE_METHOD_RETURN_VALUE);
    }

    if (!app.awaitingSelection) return {};
    if (!invoke<bool>(native::IS_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_READY, app.selectionRequest)) return {};
    app.lastSelection = invoke<int>(native::GET_SCALEFORM_MOVIE_METHOD_RETURN_VALUE_INT, app.selectionRequest);
    app.awaitingSelection = false;
    return handleSelection(app.lastSelection);
}

void finishAppChoice(const AppChoice& choice) {
    if (choice.kind != AppChoice::Kind::kRedressInterior) return;
    if (choice.autoSave) invoke(native::DO_AUTO_SAVE);
    if (choice.suppliesPaidNote) showInformation(gameText("or_rsp_paid"));
}

std::int32_t statPercent(std::int32_t a, std::int32_t b) {
    // Single precision throughout: the figure the movie shows is the float result rounded down.
    if (a != 0 && b != 0 && a != b) {
        const float larger = static_cast<float>(std::max(a, b));
        const float smaller = static_cast<float>(std::min(a, b));
        const float r = (larger - smaller) / larger * 100.0f;
        // Counters edited by hand can be negative; the movie only takes 0..100.
        if (r != 0.0f) return static_cast<std::int32_t>(std::clamp(std::floor(r), 0.0f, 100.0f));
    }
    // Equal counters, or one of them 0: all or nothing, found by matching `a` against the
    // counters; a later match overrides an earlier one.
    const BusinessState& s = business();
    std::int32_t result = 0;
    if (a == s.totalResupplySuccess) result = 0;
    if (a == s.totalResupplyFailed) result = 100;
    if (a == s.totalSellsLosSantos) result = 0;
    if (a == s.totalFailsLosSantos) result = 100;
    if (a == s.totalSellsBlaineCountry) result = 0;
    if (a == s.totalFailsBlaineCountry) result = 100;
    // A counter pair that never moved makes every figure 0, whichever pair the call is for.
    if ((s.totalFailsBlaineCountry == 0 && s.totalSellsBlaineCountry == 0) ||
        (s.totalFailsLosSantos == 0 && s.totalSellsLosSantos == 0) ||
        (s.totalResupplyFailed == 0 && s.totalResupplySuccess == 0)) {
        result = 0;
    }
    return result;
}

}  // namespace bm
