#include "premises/site_purchase.h"

#include <optional>

#include "business/business_save.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "host/saturating.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "premises/premises_entry.h"
#include "ui/blips_markers.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

constexpr std::uint32_t kLabelTooExpensive = 0x032A6404u;
constexpr std::uint32_t kLabelBuy = 0x55A06334u;
constexpr int kControlContext = 51;

void buySite(std::size_t index) {
    const WarehouseSite site = warehouseSites()[index];
    invoke(native::ON_ENTER_MP);
    invoke(native::DO_AUTO_SAVE);
    while (invoke<bool>(native::IS_AUTO_SAVE_IN_PROGRESS)) shv::scriptWait(0);

    // Read again after the autosave wait: the cash may have changed to anything meanwhile. A cash
    // the game does not answer for buys nothing: the player stays at the door with the prompt.
    const std::optional<std::int32_t> cash = readCash();
    if (!cash) {
        logLine("Site %d not bought: the player's cash could not be read", static_cast<int>(index));
        return;
    }
    setCash(saturatingDifference(*cash, site.price));
    logLine("Bought site %d, %s, for $%s", static_cast<int>(index), site.siteText.c_str(),
            formatThousands(site.price, false).c_str());
    // The fresh business keeps the player's music setting.
    const bool disableMusic = business().disableMusic;
    business() = makeBusinessState(static_cast<std::int32_t>(index), true);
    business().disableMusic = disableMusic;
    saveBusiness();

    SitePurchase& s = sitePurchase();
    for (std::int32_t& blip : s.saleBlips) {
        invoke(native::SET_BLIP_DISPLAY, blip, 0);
        invoke(native::SET_BLIP_ROUTE, blip, 0);
        invoke(native::REMOVE_BLIP, &blip);
    }
    s.saleBlips.clear();

    const std::int32_t cam = invoke<std::int32_t>(native::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", 0);
    premises().tourCamera = cam;
    const Transform& view = site.purchaseCamera;
    invoke(native::SET_CAM_COORD, cam, view.position.x, view.position.y, view.position.z);
    invoke(native::SET_CAM_ROT, cam, view.rotation.x, view.rotation.y, view.rotation.z, 2);
    invoke(native::SET_CAM_ACTIVE, cam, 1);
    invoke(native::RENDER_SCRIPT_CAMS, 1, 0, 0, 1, 0, 0);

    setPlayerControl(false);
    // A one-shot, played with sound id -1 as the game plays its own: nothing stops it or asks about
    // it, so it takes none of the game's few sound ids (which would have to be given back).
    invoke(native::PLAY_SOUND_FRONTEND, -1, "LOCAL_PLYR_CASH_COUNTER_COMPLETE", "DLC_HEISTS_GENERAL_FRONTEND_SOUNDS",
           1);
    startTimer(runtime().stateTimer);
    runtime().scriptState = state::kPurchaseView;
}

// The prompt at the door of `site`, composed only when the site or what the player can pay
// differs from the last one shown.
const std::string& pricePrompt(std::int32_t site, std::int32_t price, bool affordable) {
    SitePurchase& s = sitePurchase();
    // The price is not compared because it is fixed by the site. If the player stands at site 2
    // and the cash falls below the price, `affordable` goes from true to false and the text is
    // composed again. The starting promptSite of -1 matches no site, so the first prompt is
    // composed too.
    if (s.promptSite != site || s.promptAffordable != affordable || s.prompt.empty()) {
        s.prompt = affordable ? "~INPUT_CONTEXT~ " + labelText(kLabelBuy) + " ($" + formatThousands(price, true) + ")"
                              : labelText(kLabelTooExpensive) + " ($" + formatThousands(price, false) + ").";
        s.promptSite = site;
        s.promptAffordable = affordable;
    }
    return s.prompt;
}

}  // namespace

void createSaleBlips() {
    for (const WarehouseSite& site : warehouseSites()) {
        const Vector3& door = site.entrance.position;
        const std::int32_t blip = invoke<std::int32_t>(native::ADD_BLIP_FOR_COORD, door.x, door.y, door.z);
        if (blip == 0) continue;  // the game would not make it: the site's door marker still shows it
        invoke(native::SET_BLIP_SPRITE, blip, 497);
        invoke(native::SET_BLIP_COLOUR, blip, 5);
        sitePurchase().saleBlips.push_back(blip);
    }
}

void updateSitePurchase() {
    const std::vector<WarehouseSite>& sites = warehouseSites();
    for (std::size_t k = 0; k < sites.size(); ++k) {
        const Vector3& door = sites[k].entrance.position;
        drawMarker(Vector3(door.x, door.y, door.z - 0.5f), 0.5f, 0.5f, makeColour(214, 16, 16, 255));
        if (distanceTo(runtime().playerPosition, door) >= 0.5f) continue;
        const std::int32_t price = sites[k].price;
        const std::optional<std::int32_t> cash = readCash();
        const bool affordable = cash && *cash >= price;
        showHelp(pricePrompt(static_cast<std::int32_t>(k), price, affordable));
        if (affordable && invoke<bool>(native::IS_CONTROL_JUST_PRESSED, 0, kControlContext)) buySite(k);
    }
}

}  // namespace bm
