#include "missions/truck_heist_mission.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "business/business_state.h"
#include "host/entity_creation.h"
#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/random.h"
#include "host/saturating.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "host/vehicle_condition.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "missions/package_steps.h"
#include "missions/resupply_steps.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"
#include "ui/prepared_texts.h"
#include "ui/widget_rows.h"

namespace bm {
namespace {

namespace st = truck_heist_state;

constexpr std::int32_t kConversation = 5;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("TRUK", "")}};
constexpr std::uint32_t kTruckModel = 0x98171BD3u;
constexpr std::uint32_t kSecondVehicleModel = 0x546DA331u;
constexpr std::uint32_t kThirdVehicleModel = 0x9D96B45Bu;
constexpr std::uint32_t kCrateModel = 0xA6E54878u;
constexpr std::uint32_t kGuardWeapon = 0x84D6FAFDu;
constexpr std::uint32_t kFiringPattern = 0xC6EE6B4Cu;
constexpr std::uint32_t kAttackerPedModel = 0x927F2323u;
constexpr std::uint32_t kAttackerVehicleModel = 0x8E9254FBu;
constexpr std::int32_t kTruckHealth = 3000;
constexpr float kSpawnDistance = 140.0f;
constexpr std::int32_t kWaveSpacingMs = 5000;
// The named timer restarted on boarding the truck: the attacker waves begin 8 s after it.
constexpr std::int32_t kWavesTimer = 1;
constexpr std::uint32_t kTravelCarrier = 0x5546AADCu;
constexpr std::uint32_t kHelpInTruck = 0xF4D7ABE1u;
constexpr std::uint32_t kHealthBarLabel = 0x97AB9D46u;

// The blip that leads to the cargo: on the lot's point on the way there, then on the truck.
constexpr BlipSlot kCargoBlip{0};
// The delivery point's blip, shown while the player sits in the truck.
constexpr BlipSlot kDeliveryBlip{1};
// The placements of the truck and the two vehicles beside it, in the order of missionVehicles,
// from this slot on; the guards' follow them.
constexpr PlacementSlot kFirstVehiclePlacement{0};
constexpr PlacementSlot kFirstGuardPlacement{3};

Transform guard(float x, float y, float z, float heading) { return Transform(x, y, z, 0.0f, 0.0f, heading); }

TruckHeistRun& run() { return runOf<TruckHeistRun>(); }

int truck() { return kCargoVehicle.orEmptyIn(mission()); }

// Once the title card is done: the lot.
void chooseLot() {
    const TruckLot& lot = truckLots()[static_cast<std::size_t>(randomInt(2))];
    MissionRecord& m = mission();
    run().lot = &lot;
    m.missionPlacements.insert(m.missionPlacements.end(), lot.placements.begin(), lot.placements.end());
    MapBlip::atPoint(lot.point).into(kCargoBlip.ensuredIn(m)).required("the lot's blip").routed();
}

void spawnLot() {
    MissionRecord& m = mission();
    removeBlip(kCargoBlip.in(m));
    kCargoBlip.in(m) = 0;
    const std::uint32_t models[3] = {kTruckModel, kSecondVehicleModel, kThirdVehicleModel};
    // The truck is the mission; the two beside it are left out (their entries 0) when the game
    // would not make them.
    for (std::size_t k = 0; k < 3; ++k) {
        const Transform& at = PlacementSlot{kFirstVehiclePlacement.index + k}.in(m);
        createVehicle(models[k], at.position, at.rotation.z, false, m.missionVehicles.emplace_back());
    }
    const int heistTruck = required(kCargoVehicle.in(m), "the heist truck");
    for (const std::int32_t vehicle : m.missionVehicles) markMissionEntity(vehicle);
    invoke(native::SET_ENTITY_MAX_HEALTH, heistTruck, kTruckHealth);
    // The game's health setter also takes the one who caused the change and the weapon; none here.
    invoke(native::SET_ENTITY_HEALTH, heistTruck, kTruckHealth, 0, 0);
    if (const int open = kHeistOpenDoorVehicle.in(m); open != 0) {
        invoke(native::SET_VEHICLE_DOOR_OPEN, open, 5, false, true);
    }

    const int crate =
        createObject(kCrateModel, Vector3(-1.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), kHeistCrate.ensuredIn(m));
    if (crate != 0) {
        markMissionEntity(crate);
        invoke(native::ATTACH_ENTITY_TO_ENTITY, crate, heistTruck, 0, -0.02f, -1.58f, -0.49f, 0.0f, 0.0f, 0.0f, 0, 0, 0,
               0, 0, 2, 1);
    }

    MapBlip::onEntity(heistTruck).into(kCargoBlip.in(m)).style(501, 3, "BRS_NMRESUP").flashFor(3000);
    MapBlip::atPoint(business().site.deliveryPoint).into(kDeliveryBlip.ensuredIn(m)).hiddenDestination();

    MissionEntityManager& guards = m.entities;
    guards.begin(true);
    guards.extraCombatRange = false;
    // Each guard's model is drawn as it is placed.
    GuardSetup setup = armedSiteGuards(0, kGuardWeapon, kFiringPattern);
    setup.standGuard = true;
    setup.beforeEach = [](std::size_t, PedSetup& guard) { guard.model = truckGuardModel(randomInt(1)); };
    // The placements before the guards' are the vehicles'.
    const std::span<const Transform> placements(m.missionPlacements);
    guards.spawnGuards(placements.subspan(std::min(kFirstGuardPlacement.index, placements.size())), setup);
    run().inCargoVehicle = false;
}

void travelStep() {
    // The lot's name for the travel line, its point for the distance at which it fills.
    const TruckLot& lot = *run().lot;
    showSubtitle(composeObjective(kTravelCarrier, "~y~", lot.nameLabel));
    if (distanceTo(lot.point, runtime().playerPosition) >= kSpawnDistance) return;
    spawnLot();
    runtime().scriptState = st::kBoard;
}

bool playerInTruck() { return playerVehicleThisFrame() == truck(); }

// The waves of the drive home: the first 8 s after boarding, each next one once the last is
// broken up and never sooner than 5 s after the last was sent. A wave that could not be placed
// leaves nothing to break up, so without that spacing the next would follow in the same frame.
bool attackerWaveDue(const MissionEntityManager& entities, TruckHeistRun& heist) {
    if (elapsed(namedTimer(kWavesTimer)) <= 8000 || entities.countActiveAttackerVehicles() != 0) return false;
    if (heist.waveSent && elapsed(heist.lastWave) < kWaveSpacingMs) return false;
    heist.waveSent = true;
    startTimer(heist.lastWave);
    return true;
}

void boardStep() {
    showSubtitle(preparedTexts().textReboardObjective);
    if (!playerInTruck()) return;
    notifyCargoCollected(false);
    const char* name = invoke<const char*>(native::GET_PLAYER_NAME, invoke<int>(native::PLAYER_ID));
    TruckHeistRun& heist = run();
    WidgetRow& bar = heist.healthBar;
    bar = makeRow(kRowProgressBar, std::string(name ? name : "") + " - " + labelText(kHealthBarLabel), "NO_TEXT");
    bar.fillColour = makeColour(255, 255, 255, 140);
    bar.backColour = makeColour(150, 150, 150, 140);
    appendRow(bar);
    namedTimerRestart(kStepTimer);
    namedTimerRestart(kWavesTimer);
    heist.waveSent = false;
    heist.maxHealth = invoke<int>(native::GET_ENTITY_MAX_HEALTH, truck());
    runtime().scriptState = st::kDriveBack;
}

void bookTruckDelivery() {
    const int delivered = truck();
    const std::int32_t health = invoke<int>(native::GET_ENTITY_HEALTH, delivered);
    const std::int32_t maxHealth = invoke<int>(native::GET_ENTITY_MAX_HEALTH, delivered);
    bookResupplySuccess(truckDeliveryShare(health, maxHealth));
}

// The truck wrecked or without health: a failed resupply, the truck's engine dead, the failure.
bool failIfTruckLost(std::int32_t health) {
    const int heistTruck = truck();
    if (!isCargoVehicleWrecked(heistTruck) && health > 0) return false;
    business().totalResupplyFailed = saturatingSum(business().totalResupplyFailed, 1);
    char reason[96];
    if (health <= 0) {
        std::snprintf(reason, sizeof reason, "the truck's health ran out");
    } else {
        describeWreck(heistTruck, "the truck", reason, sizeof reason);
    }
    invoke(native::SET_VEHICLE_ENGINE_HEALTH, heistTruck, 0.0f);
    forgetVehicleCondition();
    failMission(reason);
    runtime().scriptState = state::kOutside;
    return true;
}

void driveBackStep() {
    MissionRecord& m = mission();
    m.entities.useOwnRangesThisFrame();
    const int heistTruck = truck();
    const std::int32_t health = invoke<int>(native::GET_ENTITY_HEALTH, heistTruck);
    TruckHeistRun& heist = run();
    const std::int32_t maxHealth = heist.maxHealth;
    setRowFraction(heist.healthBar, maxHealth != 0 ? static_cast<double>(health) / maxHealth : 0.0);
    if (failIfTruckLost(health)) return;
    if (elapsed(namedTimer(kStepTimer)) < 4000) showHelpLabel(kHelpInTruck);
    if (playerInTruck() && attackerWaveDue(m.entities, heist)) {
        sendAttackerVehicle(kAttackerPedModel, 1, kAttackerVehicleModel);
        sendAttackerVehicle(kAttackerPedModel, 1, kAttackerVehicleModel);
        // Loading the attackers' model yields frames, in which the truck may have been wrecked:
        // that too ends through the one wreck step, before the delivery code sees it.
        if (failIfTruckLost(invoke<int>(native::GET_ENTITY_HEALTH, heistTruck))) return;
    }
    runResupplyCargoDelivery(kCargoBlip, kDeliveryBlip, run().inCargoVehicle, bookTruckDelivery);
}

constexpr MissionStep kSteps[] = {
    {st::kTravel, travelStep},
    {st::kBoard, boardStep},
    {st::kDriveBack, driveBackStep},
};

}  // namespace

const std::array<TruckLot, 3>& truckLots() {
    static const std::array<TruckLot, 3> lots = {{
        {0x654388CEu,
         Vector3(139.67908f, 316.38074f, 112.15514f),
         {Transform(147.03127f, 320.38202f, 111.953766f, -0.058352f, 0.009697f, -67.38899f),
          Transform(136.62602f, 315.43005f, 111.844536f, -0.005868f, 0.002671f, -176.81122f),
          Transform(140.83902f, 307.1198f, 111.66276f, -0.351592f, 0.014638f, -115.14691f),
          guard(146.96437f, 324.18018f, 112.13865f, 120.02278f), guard(139.46684f, 309.59668f, 112.13865f, -136.02246f),
          guard(138.1749f, 306.9405f, 112.13865f, -77.89607f), guard(153.68117f, 304.85077f, 112.12628f, 70.717834f),
          guard(135.39264f, 322.70856f, 116.63347f, 121.984116f),
          guard(131.58171f, 318.3907f, 112.13719f, 144.02757f)}},
        {0x806D353Eu,
         Vector3(-307.09515f, -1196.2946f, 24.484406f),
         {Transform(-305.45557f, -1201.7124f, 24.575554f, 3.446736f, -1.657386f, 179.44904f),
          Transform(-304.18033f, -1189.83f, 23.788767f, -3.069732f, -0.697259f, -46.23801f),
          Transform(-310.75745f, -1198.9985f, 24.2415f, 3.004768f, -2.555312f, -157.35043f),
          guard(-306.6108f, -1179.757f, 23.669115f, 165.78568f),
          guard(-310.12848f, -1185.9458f, 24.036928f, -45.21634f),
          guard(-303.5073f, -1191.5713f, 24.144339f, 14.105734f), guard(-309.8277f, -1201.8804f, 25.06128f, -31.40476f),
          guard(-302.93832f, -1199.6753f, 24.560991f, 25.663748f),
          guard(-308.79526f, -1189.7433f, 24.176208f, -169.09999f)}},
        {0xD8F2771Bu,
         Vector3(130.93942f, 163.52467f, 104.64307f),
         {Transform(68.35106f, 149.62575f, 104.421814f, -0.861513f, 0.515589f, -154.64964f),
          Transform(65.44095f, 157.9561f, 104.26476f, 0.362778f, 1.031352f, -91.386955f),
          Transform(72.96498f, 158.27644f, 104.48591f, -0.699173f, 0.406002f, -164.33557f),
          guard(70.5537f, 171.09184f, 112.987724f, -90.542854f), guard(71.678215f, 158.32803f, 104.77428f, -72.718285f),
          guard(71.99806f, 154.28822f, 104.69908f, -37.55569f), guard(62.179733f, 157.94156f, 104.71189f, -76.87145f),
          guard(64.73534f, 149.71294f, 104.60095f, -36.51252f), guard(69.58279f, 146.41191f, 104.5523f, -7.509087f),
          guard(87.97851f, 151.3108f, 104.76663f, -3.00368f)}},
    }};
    return lots;
}

std::int32_t truckDeliverySupplies(std::int32_t health, std::int32_t maxHealth) {
    if (maxHealth <= 0 || health <= 0) return 0;
    // 25 x 1.5 x health / maximum, in integers: floored, with no rounding of the ratio on the way.
    return clampedInt32(std::int64_t{75} * health / (std::int64_t{2} * maxHealth));
}

float truckDeliveryShare(std::int32_t health, std::int32_t maxHealth) {
    if (maxHealth <= 0 || health <= 0) return 0.0f;
    const std::int32_t supplies = truckDeliverySupplies(health, maxHealth);
    // The float nearest 1.5 x health / maximum may lie just below the next whole supply (960 of
    // 3000 gives 0.4799999...), and the booking floors 25 x share. Step the share by the least
    // amount that makes the booking give exactly the supplies above.
    float share = static_cast<float>(1.5 * static_cast<double>(health) / static_cast<double>(maxHealth));
    const auto booked = [](float f) { return static_cast<std::int64_t>(std::floor(25.0 * static_cast<double>(f))); };
    while (booked(share) < supplies) share = std::nextafter(share, std::numeric_limits<float>::infinity());
    while (booked(share) > supplies) share = std::nextafter(share, -std::numeric_limits<float>::infinity());
    return share;
}

std::uint32_t truckGuardModel(std::int32_t draw) { return draw == 0 ? 0x48C7A430u : 0x927F2323u; }

const MissionDefinition kTruckHeistMission = {
    .states = {"resupply, truck heist", st::kCall, st::kDriveBack, runResupplyState<kTruckHeistMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, chooseLot, OpeningChoice::kAfterTitle},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
