#include "missions/sell_mission.h"

#include "business/business_state.h"
#include "computer/mission_selection.h"
#include "host/asset_loading.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/random.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "host/vector3.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/sell_plan.h"
#include "missions/sell_texts.h"
#include "phone/phone_call.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"
#include "ui/prepared_texts.h"
#include "ui/text_ids.h"
#include "ui/title_card.h"

namespace bm {
namespace {

constexpr std::uint32_t kMeetingLabelFirstArea = 0xA7CC1F09u;   // variant 0, Los Santos
constexpr std::uint32_t kMeetingLabelSecondArea = 0xF15B5F80u;  // variant 0, Blaine County
constexpr std::uint32_t kTimeRowTitle = 0xDCC3DA5Cu;
constexpr std::uint32_t kCountRowTitle = 0x7EE3F692u;
constexpr std::uint32_t kBonusRowTitle = 0x17CF0D0Fu;
constexpr std::uint32_t kBonusTimeRowTitle = 0x1192F49Au;
constexpr float kMeetingDistance = 70.0f;
constexpr TextId kSellTitleText = 3810;  // the opening card's title

// The contact's conversation of each sale variant, in variant order.
constexpr int kFirstVariantConversation = 9;
// The number in a row must stay the first number plus the variant, because runCall and
// handleSellCall compute it that way: variant 3 gives 9 + 3 = 12.
constexpr NumberedConversation kConversations[sell::kVariantCount] = {
    {kFirstVariantConversation + 0, conversationCode("SELA", "")},
    {kFirstVariantConversation + 1, conversationCode("SELB", "")},
    {kFirstVariantConversation + 2, conversationCode("SELC", "ER")},
    {kFirstVariantConversation + 3, conversationCode("SELD", "H")},
    {kFirstVariantConversation + 4, conversationCode("SELE", "")},
    {kFirstVariantConversation + 5, conversationCode("SELF", "")},
    {kFirstVariantConversation + 6, conversationCode("SELG", "S")},
};

namespace slot = sale_slot;

std::int32_t area() { return missionSelection().sellAreaFlag; }

// Reads the mission record, so it holds a meeting point only after runTitle has stored the
// placements.
Vector3 meetingPoint() { return slot::kMeetingPlacement.in(mission()).position; }

// The sale as a report needs it: which variant, where, and what the product is worth there.
void logSaleStart(std::int32_t variant) {
    static constexpr const char* kVariantNames[sell::kVariantCount] = {
        "drops at flares", "flares and parked vehicles", "a chain of drops", "rear-door drops", "one run under attack",
        "door to door",    "parked vehicles swapped"};
    const BusinessState& b = business();
    const std::int32_t region = area();
    const char* name = variant >= 0 && variant < sell::kVariantCount ? kVariantNames[variant] : "unknown";
    logLine("Sale started: variant %d (%s), %s, product %d worth $%s", variant, name,
            region == sell::kLosSantos ? "Los Santos" : "Blaine County", b.product,
            formatThousands(b.saleValue(region), false).c_str());
}

// State 53: the run starts afresh, and its variant is drawn first, since the call plays its
// conversation.
void runCall() {
    SaleRun& sale = sellMission();
    sale = SaleRun{};
    sale.sellVariant = randomInt(sell::kVariantCount - 1);
    runMissionCallStep(kFirstVariantConversation + sale.sellVariant, sale_state::kBriefing);
    logSaleStart(sale.sellVariant);
}

void runBriefing() {
    const PreparedTexts& texts = preparedTexts();
    // The card's rule shows a missing title as "Mission Failed": the log says which text was
    // missing, for the report of a sale that opened as a failed one.
    if (texts.textSellTitle == kMissingGameText && !phoneCall().callActive) {
        // The message waits until the call is no longer active. It is diagnostic only: the
        // briefing goes on with the missing title.
        logLine("Sale title card: game text %s not found, so the card reads Mission Failed",
                lookupTextId(kSellTitleText).c_str());
    }
    runMissionBriefingStep(false, nullptr, texts.textSellStrap, texts.textSellTitle, sale_state::kTitle);
}

// Variants 0 to 2 start from fixed places in the sale's area, the later ones from the business's
// own site. Either way the meeting point has to come first, as runTitle stores the list in this
// order.
std::vector<Transform> salePlacements(std::int32_t variant) {
    if (variant <= sell::kChain) return sell::fixedPlacements(variant, area());
    const WarehouseSite& site = business().site;
    const Transform all[5] = {site.entrance, site.vehicleSpots[0], site.vehicleSpots[1], site.vehicleSpots[2],
                              site.vehicleSpots[3]};
    // The plan's count includes the entrance and must not exceed the five entries: a count of 3
    // gives the entrance and the first two vehicle spots.
    return {all, all + sell::sitePlacementCount(variant)};
}

void runTitle() {
    if (!runMissionTitleStep()) return;
    MissionRecord& m = mission();
    SaleRun& sale = sellMission();
    const std::int32_t variant = sale.sellVariant;
    sale.vehicleCount = sell::saleVehicleCount(business().product, variant);
    // The meeting point first, then the sale vehicles' placements, in slot order.
    for (const Transform& placement : salePlacements(variant)) m.missionPlacements.push_back(placement);
    MapBlip::atPoint(meetingPoint()).into(slot::kMeetingBlip.ensuredIn(m)).required("the meeting's blip").route(true);
    runtime().scriptState = sale_state::kMeeting;
}

void showMeetingObjective() {
    if (sellMission().sellVariant == sell::kFlareDrop) {
        showSubtitleLabel(area() == sell::kLosSantos ? kMeetingLabelFirstArea : kMeetingLabelSecondArea);
    } else {
        showSubtitle(gameText(sell::meetingLabel()));
    }
}

void runMeeting() {
    stopClashingGameScripts();
    showMeetingObjective();
    // The step repeats until the player is strictly closer than 70; at exactly 70 the meeting is
    // not yet reached.
    if (distanceTo(meetingPoint(), runtime().playerPosition) >= kMeetingDistance) return;
    MissionRecord& m = mission();
    removeBlip(slot::kMeetingBlip.in(m));
    // The slot goes along with the blip, so the driving step, which fills this list by vehicle or
    // by drop point, starts from an empty one.
    m.missionBlips.clear();
    runtime().scriptState = sale_state::kSetUp;
}

// A looped flare at the point, red, kept in missionEffects.
void startFlare(const Vector3& point) {
    const char* asset = sell::flareAsset().c_str();
    // The request only starts the loading, so the wait below is needed before the asset can be
    // used.
    invoke(native::REQUEST_NAMED_PTFX_ASSET, asset);
    // An asset the game no longer has leaves the drop-off without its flare.
    if (!waitUntilLoaded(AssetWait("Particle asset", asset),
                         [asset] { return invoke<bool>(native::HAS_NAMED_PTFX_ASSET_LOADED, asset); })) {
        return;
    }
    // Selects the asset for the effect started next, so nothing that starts another effect may
    // come between the two calls.
    invoke(native::USE_PARTICLE_FX_ASSET, asset);
    const int effect = invoke<int>(native::START_PARTICLE_FX_LOOPED_AT_COORD, sell::flareEffect().c_str(), point.x,
                                   point.y, point.z, 0.0f, 0.0f, -0.2f, 5.0f, false, false, false, true);
    mission().missionEffects.push_back(effect);
    invoke(native::SET_PARTICLE_FX_LOOPED_COLOUR, effect, 0.8f, 0.18f, 0.19f, true);
}

// Variants 1 and 2: a parked vehicle at each drop-off point. Variant 6: the parked vehicles the
// sale vehicles are swapped at; the drop is just behind each one.
void placeParkedVehicles(std::int32_t variant, std::vector<Vector3>& points) {
    MissionRecord& m = mission();
    if (variant == sell::kFlareParked || variant == sell::kChain) {
        // They stand at the drops; one the game would not make is left out (its entry 0).
        for (const Vector3& point : points) {
            markMissionEntity(
                createVehicle(sell::kParkedVehicleModel, point, 0.0f, false, m.sellVehicles.emplace_back()));
        }
    }
    if (variant == sell::kParkedSwap) {
        for (std::size_t k = 0; k < points.size(); ++k) {
            // The drop lies behind the vehicle the sale vehicle is swapped at: the sale needs it.
            const int vehicle = required(createVehicle(sell::kSwapVehicleModel, points[k],
                                                       sell::parkedVehicleHeading(area(), static_cast<std::int32_t>(k)),
                                                       false, m.sellVehicles.emplace_back()),
                                         "a parked vehicle of the swap");
            markMissionEntity(vehicle);
            invoke(native::SET_VEHICLE_DOOR_OPEN, vehicle, 5, false, true);
            points[k] = Vector3(
                invoke<GameVector>(native::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, vehicle, 0.0f, -1.58f, 0.57f));
        }
    }
    if (variant == sell::kFlareDrop || variant == sell::kFlareParked) {
        for (const Vector3& point : points) startFlare(point);
    }
}

// The crate a vehicle carries in variant 0 (and variant 4 with the carrying model).
void attachCarriedObject(std::uint32_t model, const Vector3& offset, int vehicle) {
    MissionRecord& m = mission();
    // Only the load's look: a crate the game would not make is left out.
    const int object = createObject(model, Vector3(-1.0f, -1.0f, -1.0f), Vector3(-1.0f, -1.0f, -1.0f),
                                    m.missionObjects.emplace_back());
    if (object == 0) return;
    markMissionEntity(object);
    invoke(native::ATTACH_ENTITY_TO_ENTITY, object, vehicle, 0, offset.x, offset.y, offset.z, 0.0f, 0.0f, 0.0f, false,
           false, false, false, 0, 2, true);
}

void makeRows(std::int32_t variant) {
    SaleRun& sale = sellMission();
    sale.rowNumbers = SaleRun{}.rowNumbers;  // new rows: every text is written at the first frame
    sale.timeRow = makeRow(kRowTextLine, "");
    setRowTitleLabel(sale.timeRow, kTimeRowTitle);
    sale.countRow = makeRow(kRowTextLine, "");
    setRowTitleLabel(sale.countRow, kCountRowTitle);
    if (variant == sell::kChain) {
        sale.bonusRow = makeRow(kRowTextLine, "");
        setRowTitleLabel(sale.bonusRow, kBonusRowTitle);
        sale.bonusRow.titleColour = Colour{255, 183, 19, 255};
        sale.bonusRow.valueColour = Colour{255, 183, 19, 255};
        sale.bonusTimeRow = makeRow(kRowTextLine, "");
        setRowTitleLabel(sale.bonusTimeRow, kBonusTimeRowTitle);
    }
}

void runSetUp() {
    stopClashingGameScripts();
    MissionRecord& m = mission();
    SaleRun& sale = sellMission();
    const std::int32_t variant = sale.sellVariant;
    const sell::VariantTraits& traits = sell::variantTraits(variant);
    std::vector<Vector3> points = sell::dropOffPoints(variant, area());
    placeParkedVehicles(variant, points);

    std::uint32_t model = traits.vehicleModel;
    if (variant == sell::kSingleRun) model = sell::singleRunModel(randomInt(1));
    const bool carriesCrate = variant == sell::kFlareDrop || model == sell::kCrateVanModel;

    const std::int32_t count = sale.vehicleCount;
    for (std::int32_t k = 0; k < count; ++k) {
        const Transform& placement = slot::kVehiclePlacements.slot(k).in(m);
        const int vehicle = createVehicle(model, placement.position, placement.rotation.z, false,
                                          slot::kSaleVehicles.slot(k).ensuredIn(m));
        markMissionEntity(vehicle);
        if (carriesCrate && vehicle != 0) attachCarriedObject(traits.carriedObject, traits.carriedOffset, vehicle);
        slot::kDropLists.slot(k).ensuredIn(m) = sell::vehicleDropList(variant, points, k);
    }
    // A sale vehicle the game could not create (its model missing) leaves drops nobody can make:
    // the sale ends as a fault would, with nothing booked and the product kept.
    for (const std::int32_t vehicle : m.missionVehicles) {
        if (vehicle != 0) continue;
        abandonMission("cut short: a sale vehicle could not be created");
        runtime().scriptState = state::kOutside;
        return;
    }
    sale.dropsMade = 0;
    sale.currentVehicle = SaleRun::kNoVehicleSeenYet;
    makeRows(variant);
    switch (variant) {
        case sell::kChain:
            sale.chainNext.reset();
            sale.chainWindowMs = sell::kChainWindowMs;
            sale.chainDrops = 0;
            sale.chainBonus = sell::kChainBonus;
            startTimer(runtime().stateTimer);
            break;
        case sell::kRearDoor:
            startTimer(runtime().stateTimer);
            sale.doorOpen = false;
            sale.routedBlip = 0;
            break;
        case sell::kSingleRun:
            sale.carriesCrate = model == sell::kCrateVanModel;
            startTimer(runtime().stateTimer);
            m.entities.begin(false);
            m.entities.alerted = true;  // attackers pursue at once
            break;
        case sell::kDoorToDoor:
            sale.doorPoint.reset();
            sale.routedBlip = 0;
            sale.doorVehicle = -1;
            break;
        default:
            break;
    }
    showTimeAndCountRows();
    namedTimerRestart(kSaleTimerId);
    runtime().scriptState = sale_state::kDriving;
}

void runResultArm() {
    const PreparedTexts& texts = preparedTexts();
    // A partly sold load is not a full success, so it gets the failed card even though money was
    // paid for it.
    if (sellMission().sellFullSuccess) {
        armTitleCard(texts.textSellPassedStrap, texts.textSellPassedTitle);
    } else {
        armTitleCard(texts.textSellFailedStrap, texts.textSellFailedTitle);
    }
    runtime().scriptState = sale_state::kResult;
}

void runResult() {
    updateTitleCard();
    // The card is updated first, so a card that ends in this frame also ends the mission in this
    // frame.
    if (titleCard().phase == -1) runtime().scriptState = state::kOutside;
}

void runSellState(std::int32_t current) {
    switch (current) {
        case sale_state::kCall:
            runCall();
            break;
        case sale_state::kBriefing:
            runBriefing();
            break;
        case sale_state::kTitle:
            runTitle();
            break;
        case sale_state::kMeeting:
            runMeeting();
            break;
        case sale_state::kSetUp:
            runSetUp();
            break;
        case sale_state::kDriving:
            runSellDriving();
            break;
        case sale_state::kResultArm:
            runResultArm();
            break;
        case sale_state::kResult:
            runResult();
            break;
        default:
            break;
    }
}

}  // namespace

void stopClashingGameScripts() {
    // The names as the calls take them, looked up once: the calls are made every frame of the drive.
    static const char* const first = sell::firstStoppedScript().c_str();
    static const char* const second = sell::secondStoppedScript().c_str();
    invoke(native::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, first);
    invoke(native::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, second);
}

// Clearing first also takes the bonus rows off the screen, which is how the driving step returns
// to the plain display when a chain ends or is broken.
void showTimeAndCountRows() {
    clearRows();
    appendRow(sellMission().timeRow);
    appendRow(sellMission().countRow);
}

void handleSellCall(std::int32_t sellVariant, int result) {
    if (result == kCallAnswered) {
        // The number comes from the caller, so one outside the table is ignored and the answered
        // call plays no conversation.
        if (sellVariant >= 0 && sellVariant < sell::kVariantCount) {
            playConversation(buildConversation(kFirstVariantConversation + sellVariant), [] {});
        }
    } else if (result == kCallHungUp) {
        endConversation();
    }
}

CallResultHandler sellCallHandler(std::int32_t sellVariant) {
    // The variant is captured by value, so the handler keeps the one it was made for even if the
    // sale is reset or draws another.
    return [sellVariant](int result) { handleSellCall(sellVariant, result); };
}

// The sale draws its variant before the call, which plays that variant's conversation, and shows
// its own title card, so it runs its opening itself.
const MissionDefinition kSellMission = {
    .states = {"sell", sale_state::kCall, sale_state::kResult, runSellState},
    .kind = MissionKind::kSell,
    .opening = {},
    .steps = {},
    .conversations = kConversations,
};

}  // namespace bm
