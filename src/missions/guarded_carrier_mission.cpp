/*
 * Runs a resupply mission in which the player kills the guards of a drawn site until the one with
 * the supplies falls, then carries its package to the door on foot. The site is drawn once the
 * title card is done and its guards' places are copied to the mission record, but the crew is
 * created only when the player comes near. The run data keeps the site, and the record keeps the
 * carrier's ped and the one blip that leads the way. Control passes from step to step through
 * ScriptState, each step writing the state that follows it.
 */
#include "missions/guarded_carrier_mission.h"

#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/random.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "missions/package_steps.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace st = guarded_carrier_state;

constexpr std::int32_t kConversation = 6;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("CARR", "D")}};
constexpr std::uint32_t kParkedVehicleModel = 0x92F5024Eu;
constexpr std::uint32_t kGuardModel = 0xC05E1399u;
constexpr std::uint32_t kGuardWeapon = 0x7F229F94u;
constexpr std::uint32_t kFiringPattern = 0xC6EE6B4Cu;
constexpr std::uint32_t kAttackerVehicleModel = 0xF9300CC5u;
constexpr float kSpawnDistance = 140.0f;
constexpr std::uint32_t kTravelCarrier = 0x5546AADCu;
constexpr std::uint32_t kFindObjective = 0xF51C88B4u;

// The one blip that leads to the supplies: the site's, gone once the crew is there, then the
// package's and the door's (kPackageBlip).
constexpr BlipSlot kLeadBlip = kPackageBlip;
// The parked vehicle at the site.
constexpr VehicleSlot kParkedVehicle{0};

// Places carry a heading only; the other two turns are zero, so a guard stands upright.
Transform guard(float x, float y, float z, float heading) { return Transform(x, y, z, 0.0f, 0.0f, heading); }

// The site drawn.
const CarrierSite& site() { return *runOf<GuardedCarrierRun>().site; }

// Once the title card is done: the site.
void chooseSite() {
    // The bound is included, so 0, 1 and 2 are all possible and cover the three sites.
    const CarrierSite& site = carrierSites()[static_cast<std::size_t>(randomInt(2))];
    MissionRecord& m = mission();
    // The sites live in a static table, so the pointer stays good for the whole mission. It must
    // be set before the travel step, because site() follows it without a test for null.
    runOf<GuardedCarrierRun>().site = &site;
    // The carrier is drawn by position in this list, so it should hold this site's guards and
    // nothing else when the crew is spawned.
    m.missionPlacements.insert(m.missionPlacements.end(), site.guards.begin(), site.guards.end());
    MapBlip::atPoint(site.point).into(kLeadBlip.ensuredIn(m)).required("the site's blip").routed();
}

// Called once per mission: the travel step changes the state straight after it. The lead blip goes
// first, as its element is needed again for the package.
void spawnSite() {
    MissionRecord& m = mission();
    removeBlip(kLeadBlip.in(m));
    kLeadBlip.in(m) = 0;  // the package's blip takes the element once it drops
    // The parked vehicle only dresses the site: left out when the game would not make it.
    // The third component of the site's turn is the parked vehicle's heading.
    const CarrierSite& drawn = site();
    // Only the heading is used from the turn, for example -13.375211 at the first site; its other
    // two components are not applied.
    const int parked =
        createVehicle(kParkedVehicleModel, drawn.vehicleSpot, drawn.vehicleTurn.z, false, kParkedVehicle.ensuredIn(m));
    markMissionEntity(parked);

    MissionEntityManager& guards = m.entities;
    guards.begin(true);
    guards.extraCombatRange = false;
    // Every guard can be the carrier. The bound is included, hence the minus one: the second
    // site's 11 guards give a draw of 0 to 10. The list must not be empty, as zero minus one would
    // wrap round to a huge bound.
    const std::int32_t carrier = randomInt(static_cast<std::uint32_t>(m.missionPlacements.size() - 1));
    // The common setup for armed guards is taken first and then adjusted for this site, so changes
    // to it belong after this line and before the spawning.
    GuardSetup setup = armedSiteGuards(kGuardModel, kGuardWeapon, kFiringPattern);
    setup.standGuard = true;
    // Here j is the guard's place in the list and index its entry in the manager, and the two are
    // not interchangeable. The carrier's ped is stored for the next step, and the carrier is kept
    // however far off the player is, since the mission depends on it.
    setup.afterEach = [&guards, carrier](std::size_t j, std::int32_t index) {
        if (static_cast<std::int32_t>(j) != carrier) return;
        kGuardedCarrierPed.ensuredIn(mission()) = guards.peds[static_cast<std::size_t>(index)].ped;
        guards.keepAtAnyRange(index);
    };
    guards.spawnGuards(m.missionPlacements, setup);
    // The package drops where the carrier lies: without the carrier the mission cannot go on.
    required(kGuardedCarrierPed.orEmptyIn(m), "the guard who carries the supplies");
}

// Shows the drawn site's name in yellow and waits until the player is nearer than 140 to its
// point; at exactly 140 the crew is not yet made. The state moves on only after the spawning, so
// the next step finds the carrier's ped in its slot.
void travelStep() {
    const CarrierSite& drawn = site();
    showSubtitle(composeObjective(kTravelCarrier, "~y~", drawn.nameLabel));
    if (distanceTo(drawn.point, runtime().playerPosition) >= kSpawnDistance) return;
    spawnSite();
    runtime().scriptState = st::kFindCarrier;
}

// The objective does not tell which guard has the supplies. The step repeats until the package has
// been dropped, and only then is there something for the collect step to work on.
void findCarrierStep() {
    showSubtitleLabel(kFindObjective);
    if (dropPackageWhereCarrierLies(kGuardedCarrierPed.orEmptyIn(mission()))) runtime().scriptState = st::kCollect;
}

// No action is handed over for the moment of collecting, because this mission takes neither
// weapons nor wanted level from the player.
void collectStep() {
    if (runPackageCollectStep(nullptr)) runtime().scriptState = st::kDeliver;
}

// Runs until the shared delivery ends the mission. The attackers use the same ped model as the
// site's guards.
void deliverStep() {
    mission().entities.useOwnRangesThisFrame();
    runVehicleAttackerWaves(2, kGuardModel, kAttackerVehicleModel);
    runOnFootDelivery();
}

// One entry for each state after the opening: 41 to 44, since the opening takes 38 to 40.
constexpr MissionStep kSteps[] = {
    {st::kTravel, travelStep},
    {st::kFindCarrier, findCarrierStep},
    {st::kCollect, collectStep},
    {st::kDeliver, deliverStep},
};

}  // namespace

// Each entry gives the name label, the site point, the parked vehicle's spot and turn, then the
// guards. The crews differ in size, with 14, 11 and 24 guards, and the carrier draw follows the
// length of the list, so guards can be added or removed here without touching the spawning. At
// least one must remain.
const std::array<CarrierSite, 3>& carrierSites() {
    static const std::array<CarrierSite, 3> sites = {{
        {0x25EB9A77u,
         Vector3(-1871.3336f, 2088.9907f, 140.98903f),
         Vector3(-1870.024f, 2092.9316f, 139.28682f),
         Vector3(-14.146481f, 2.753894f, -13.375211f),
         {guard(-1872.4204f, 2044.0039f, 140.97229f, -163.34007f),
          guard(-1882.7423f, 2048.1748f, 140.97197f, 158.38266f), guard(-1889.0214f, 2050.4033f, 140.98505f, 161.4358f),
          guard(-1900.0107f, 2058.1155f, 140.85025f, 109.65383f), guard(-1915.4911f, 2078.3696f, 140.3836f, 164.64743f),
          guard(-1916.709f, 2088.7883f, 136.4967f, 4.870078f), guard(-1890.7772f, 2085.1985f, 140.99583f, -63.310818f),
          guard(-1889.0317f, 2086.6196f, 140.99522f, 127.24413f),
          guard(-1885.2725f, 2081.8196f, 140.99611f, -0.282377f), guard(-1882.48f, 2084.4497f, 140.99547f, -43.768677f),
          guard(-1873.8566f, 2075.357f, 140.99756f, -14.410585f), guard(-1866.9089f, 2073.634f, 140.99614f, 16.773516f),
          guard(-1864.0991f, 2084.0679f, 140.99448f, 142.04536f),
          guard(-1875.4226f, 2087.861f, 140.99448f, -23.684925f)}},
        {0x59C9A283u,
         Vector3(-1225.6934f, -648.31506f, 40.35752f),
         Vector3(-1182.8429f, -692.00476f, 39.867493f),
         Vector3(-0.221554f, 0.052888f, 98.26877f),
         {guard(-1205.7894f, -699.12366f, 40.615902f, 19.32729f),
          guard(-1237.829f, -641.21954f, 41.357563f, -64.28104f),
          guard(-1237.8022f, -642.94116f, 41.357563f, -56.651527f),
          guard(-1258.3333f, -644.48535f, 41.35755f, 129.82922f),
          guard(-1166.1332f, -696.0734f, 41.369705f, 103.39269f),
          guard(-1167.8271f, -700.1683f, 40.302513f, -45.10401f),
          guard(-1181.1381f, -693.19385f, 41.35755f, 41.614574f), guard(-1182.8544f, -693.3289f, 41.35755f, 34.729614f),
          guard(-1174.1865f, -686.4517f, 41.357563f, 75.01681f), guard(-1215.7616f, -678.1901f, 41.357513f, 6.047386f),
          guard(-1203.5581f, -703.01636f, 40.07497f, 35.665165f)}},
        {0x1234D9F9u,
         Vector3(1581.177f, 3584.425f, 35.792137f),
         Vector3(1579.6835f, 3562.2136f, 34.862206f),
         Vector3(0.158516f, 1.201674f, -151.25073f),
         {guard(1605.9702f, 3584.6736f, 38.73135f, -60.92372f),
          guard(1605.5918f, 3588.2822f, 38.73135f, -58.455624f),
          guard(1601.7766f, 3586.5916f, 38.766533f, -179.9264f),
          guard(1596.4761f, 3579.058f, 38.7701f, -45.39911f),
          guard(1600.0941f, 3587.7097f, 38.766514f, 55.486057f),
          guard(1593.6699f, 3590.0508f, 38.766514f, 97.78825f),
          guard(1593.4359f, 3585.7751f, 38.766514f, -51.7363f),
          guard(1589.1763f, 3595.5684f, 37.532005f, -59.63112f),
          guard(1589.9913f, 3593.8787f, 35.447098f, 115.737045f),
          guard(1594.4055f, 3597.489f, 35.43484f, -55.894794f),
          guard(1584.6931f, 3591.5232f, 38.73161f, 104.1934f),
          guard(1601.4104f, 3591.5645f, 42.116714f, -127.08471f),
          guard(1570.413f, 3617.5356f, 38.732063f, 63.735558f),
          guard(1584.0665f, 3624.0833f, 38.731724f, -111.47755f),
          guard(1576.2753f, 3618.4233f, 36.422016f, 112.94757f),
          guard(1576.1001f, 3615.7913f, 38.775208f, 106.73879f),
          guard(1581.5458f, 3619.6775f, 38.775208f, -150.01631f),
          guard(1565.1733f, 3604.648f, 37.55883f, -133.03488f),
          guard(1568.0995f, 3598.3188f, 38.7314f, -132.16956f),
          guard(1558.0328f, 3599.8088f, 38.775177f, -151.79044f),
          guard(1535.5657f, 3588.05f, 38.766533f, -164.57286f),
          guard(1539.8267f, 3590.2202f, 38.766533f, -68.1203f),
          guard(1511.0814f, 3565.74f, 38.726707f, -174.3623f),
          guard(1511.4728f, 3575.5144f, 38.736485f, -150.05882f)}},
    }};
    return sites;
}

// The state range must run from the opening's first state to the last step. The conversation
// number names the entry in kConversations that the opening plays, and the site choice waits for
// the title card.
const MissionDefinition kGuardedCarrierMission = {
    .states = {"resupply, guarded carrier", st::kCall, st::kDeliver, runResupplyState<kGuardedCarrierMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, chooseSite, OpeningChoice::kAfterTitle},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
