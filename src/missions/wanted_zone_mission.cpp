#include "missions/wanted_zone_mission.h"

#include <array>

#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/random.h"
#include "host/road_nodes.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "missions/resupply_steps.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace st = wanted_zone_state;

constexpr std::int32_t kConversation = 2;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("WANT", "")}};

constexpr std::array<Vector3, kWantedZoneCount> kZones = {{
    {796.96466f, -1436.0095f, 26.66267f},
    {-1080.8608f, -767.99457f, 19.364182f},
    {691.607f, 13.08708f, 84.19894f},
    {1862.9344f, 3673.3938f, 33.853252f},
    {-409.17163f, 6026.9927f, 30.730646f},
}};

constexpr std::uint32_t kSupplyVehicle = 0xFDEFAEC3u;
constexpr std::uint32_t kDriver = 0x5E3DA4A4u;
constexpr std::int32_t kDriverPedType = 6;

// The blip the route follows: on the zone's centre while the minute is to be held, then on the
// delivery point (shown while the player sits in the supply vehicle).
constexpr BlipSlot kRouteBlip{0};
// The blip on what the player is after: the zone's area while the minute is to be held, then the
// supply vehicle.
constexpr BlipSlot kTargetBlip{1};
// The supply vehicle's driver.
constexpr PedSlot kDriverPed{0};

// Named timers.
constexpr std::int32_t kEnteredZoneTimer = 200;
constexpr std::int32_t kWantedHeldTimer = 140;
constexpr std::int32_t kVehicleSpawnedTimer = 1;

// Labels.
constexpr std::uint32_t kGoToZoneObjective = 0x5CA64E18u;
constexpr std::uint32_t kHoldWantedObjective = 0x8B86E98Fu;
constexpr std::uint32_t kGetWantedObjective = 0x6F83422Bu;
constexpr std::uint32_t kGetWantedHelp = 0x1845543Du;
constexpr std::uint32_t kVehicleHelp = 0x58CE2502u;

WantedZoneRun& run() { return runOf<WantedZoneRun>(); }

void chooseZone() {
    MissionRecord& m = mission();
    WantedZoneRun& zone = run();
    const Vector3 centre = wantedZoneCentre(randomInt(kWantedZoneCount - 1));
    zone.centre = centre;

    // The centre's marker is set to long distance both before and after its route.
    MapBlip::atPoint(centre).into(kRouteBlip.ensuredIn(m)).required("the zone's blip").longDistance().routed();
    MapBlip::area(centre, kWantedZoneRadius).into(kTargetBlip.ensuredIn(m)).colour(5).alpha(64);

    zone.inside = false;
    zone.counting = false;
    zone.inCargoVehicle = false;
}

void showCentreBlip(bool shown) { MapBlip(kRouteBlip.in(mission())).display(shown ? 2 : 0).route(shown); }

// The supply vehicle on a road near a point around the player, with its driver.
void spawnSupplyVehicle() {
    MissionRecord& m = mission();
    const Vector3 player = runtime().playerPosition;
    run().inside = false;
    run().counting = false;
    run().inCargoVehicle = false;
    for (const BlipSlot& blip : {kRouteBlip, kTargetBlip}) {
        removeBlip(blip.in(m));
        blip.in(m) = 0;
    }

    MapBlip::atPoint(warehouseSites()[business().siteId].deliveryPoint).into(kRouteBlip.in(m)).hiddenDestination();

    const std::int32_t vehicle = required(createVehicle(kSupplyVehicle, Vector3(player.x, player.y, player.z + 100.0f),
                                                        0.0f, false, kCargoVehicle.ensuredIn(m)),
                                          "the supply vehicle");
    const Transform node = roadNodeNear(randomPointAround(player));
    invoke(native::SET_ENTITY_COORDS, vehicle, node.position.x, node.position.y, node.position.z, true, false, false,
           false);
    invoke(native::SET_ENTITY_HEADING, vehicle, node.rotation.z);
    markMissionEntity(vehicle);

    // The driver is the mission's like the couriers are, so the clean-up hands it back; kept as
    // soon as it exists, so also a step cut short right after still leaves it to the clean-up.
    const std::int32_t driver =
        required(createPedInVehicle(vehicle, kDriver, kDriverPedType, kDriverPed.ensuredIn(m)), "the supply driver");
    invoke(native::SET_PED_AS_COP, driver, true);

    MapBlip::onEntity(vehicle).into(kTargetBlip.in(m)).flashFor(3000).style(501, 3, "BRS_NMRESUP");

    namedTimerRestart(kVehicleSpawnedTimer);
    runtime().scriptState = st::kDeliver;
}

void holdZone() {
    WantedZoneRun& zone = run();
    bool& inside = zone.inside;
    bool& counting = zone.counting;
    const float d = distanceTo(runtime().playerPosition, zone.centre);
    if (d >= kWantedZoneRadius) {
        showSubtitleLabel(kGoToZoneObjective);
        counting = false;
        if (inside) {
            showCentreBlip(true);
            inside = false;
        }
        return;
    }
    if (!inside) {
        showCentreBlip(false);
        namedTimerRestart(kEnteredZoneTimer);
        inside = true;
    }
    const std::int32_t level = playerWantedLevel();
    if (level > 0) {
        const std::int32_t forced = forcedWantedLevel(level, 2, 3);
        if (forced >= 0) setWantedLevelNow(forced);
        if (!counting) {
            counting = true;
            namedTimerRestart(kWantedHeldTimer);
        }
        showSubtitleLabel(kHoldWantedObjective);
        if (wantedHoldDone(elapsed(namedTimer(kWantedHeldTimer)))) spawnSupplyVehicle();
        return;
    }
    counting = false;
    showSubtitleLabel(kGetWantedObjective);
    if (elapsed(namedTimer(kEnteredZoneTimer)) < 4000) showHelpLabel(kGetWantedHelp);
}

void bookDelivery() { bookResupplySuccess(1.0f); }

void deliver() {
    if (elapsed(namedTimer(kVehicleSpawnedTimer)) < 7000) showHelpLabel(kVehicleHelp);
    runResupplyCargoDelivery(kTargetBlip, kRouteBlip, run().inCargoVehicle, bookDelivery);
}

constexpr MissionStep kSteps[] = {
    {st::kHoldZone, holdZone},
    {st::kDeliver, deliver},
};

}  // namespace

Vector3 wantedZoneCentre(std::int32_t zone) { return kZones.at(static_cast<std::size_t>(zone)); }

const MissionDefinition kWantedZoneMission = {
    .states = {"resupply, wanted zone", st::kCall, st::kDeliver, runResupplyState<kWantedZoneMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, chooseZone, OpeningChoice::kAtBriefing},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
