/*
 * Runs a resupply mission in which the player takes a loaded vehicle out of a guarded yard and
 * drives it to the business's premises. One of three yards is drawn at the briefing and kept in
 * the run data; its vehicles and guards are made only when the player comes within reach. From
 * then on the shared cargo delivery does the work, using two blips and a flag for whether the
 * player sits in the vehicle. Random trains are switched off when the yard is drawn and come back
 * when the delivery is booked.
 */
#include "missions/guarded_yard_mission.h"

#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/random.h"
#include "host/script_state.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace st = guarded_yard_state;

constexpr std::int32_t kConversation = 3;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("YARD", "EM")}};

// Each yard has four vehicle spots, the first for the supply vehicle and the others for the parked
// ones in the order of kParkedVehicles, and eight guards. The guards' last number is the heading.
constexpr std::array<GuardedYard, kGuardedYardCount> kYards = {{
    {0x124E9C0Du,
     {687.56744f, -1310.899f, 24.782984f},
     {{653.5683f, -1294.4589f, 21.906736f},
      {671.255f, -1295.7963f, 23.479118f},
      {677.5794f, -1308.3054f, 23.887081f},
      {673.565f, -1282.387f, 25.373762f}},
     {13.796621f, 109.129944f, 44.690773f},
     {1.766855f, -90.171425f, 136.0652f},
     {{{669.31287f, -1317.5507f, 23.853142f, 0.0f, 0.0f, -101.53839f},
       {667.97363f, -1319.9126f, 23.171041f, 0.0f, 0.0f, 161.00887f},
       {659.2784f, -1308.0367f, 22.124117f, 0.0f, 0.0f, 95.37993f},
       {656.91327f, -1286.5325f, 22.302969f, 0.0f, 0.0f, -20.470316f},
       {721.1445f, -1311.828f, 26.300848f, 0.0f, 0.0f, 133.98105f},
       {681.77997f, -1290.0464f, 24.447092f, 0.0f, 0.0f, 3.707407f},
       {656.36743f, -1288.3765f, 22.228527f, 0.0f, 0.0f, -132.37096f},
       {663.45233f, -1297.29f, 22.911718f, 0.0f, 0.0f, -141.17639f}}}},
    {0x9CB130D0u,
     {-500.4592f, 5194.394f, 88.947556f},
     {{-492.85706f, 5168.495f, 88.78794f},
      {-500.43958f, 5177.383f, 89.43031f},
      {-521.09296f, 5177.958f, 90.22007f},
      {-507.68024f, 5194.9873f, 89.47135f}},
     {28.924767f, -77.71602f, 160.4896f},
     {1.766855f, -90.171425f, -4.396882f},
     {{{-498.23257f, 5162.545f, 88.013084f, 0.0f, 0.0f, -33.957203f},
       {-495.26007f, 5158.964f, 89.03595f, 0.0f, 0.0f, -13.400311f},
       {-495.85693f, 5185.941f, 89.73381f, 0.0f, 0.0f, 14.654964f},
       {-508.4353f, 5167.678f, 89.58453f, 0.0f, 0.0f, 144.343f},
       {-516.1575f, 5177.35f, 89.70572f, 0.0f, 0.0f, -37.273956f},
       {-527.34625f, 5179.093f, 90.729454f, 0.0f, 0.0f, 93.559845f},
       {-503.9776f, 5153.643f, 91.80117f, 0.0f, 0.0f, 15.014907f},
       {-499.70578f, 5164.713f, 89.91647f, 0.0f, 0.0f, 41.990326f}}}},
    {0xEADC80B6u,
     {2617.6042f, 1623.4757f, 27.002577f},
     {{2617.9639f, 1611.0806f, 27.863136f},
      {2609.0046f, 1619.252f, 27.678507f},
      {2609.239f, 1608.0941f, 27.730059f},
      {2608.5923f, 1585.8495f, 29.3456f}},
     {-150.32724f, -27.639343f, -110.54838f},
     {1.857447f, -78.5914f, 179.621f},
     {{{2614.5828f, 1616.6467f, 27.95602f, 0.0f, 0.0f, -148.87589f},
       {2615.2915f, 1609.2648f, 28.094868f, 0.0f, 0.0f, -129.19836f},
       {2608.026f, 1610.9581f, 28.062975f, 0.0f, 0.0f, 70.26465f},
       {2612.8442f, 1621.295f, 27.981108f, 0.0f, 0.0f, -35.79313f},
       {2614.3525f, 1620.1641f, 27.8916f, 0.0f, 0.0f, -39.11499f},
       {2613.6274f, 1591.5349f, 28.440647f, 0.0f, 0.0f, -2.16139f},
       {2617.506f, 1594.5732f, 28.215826f, 0.0f, 0.0f, 6.105189f},
       {2610.402f, 1613.9115f, 28.246645f, 0.0f, 0.0f, -5.055807f}}}},
}};

constexpr std::uint32_t kSupplyVehicle = 0x07405E08u;
constexpr std::array<std::uint32_t, 3> kParkedVehicles = {0x36DCFF98u, 0x0E512E79u, 0x3D6AAA9Bu};
constexpr std::uint32_t kGuardModel = 0x4117D39Bu;
constexpr std::uint32_t kGuardWeapon = 0x84D6FAFDu;
constexpr std::uint32_t kGuardFiringPattern = 0xC6EE6B4Cu;
constexpr std::uint32_t kTravelObjective = 0x5546AADCu;

// The blip that leads to the cargo: on the yard's point on the way there, then on the supply
// vehicle once the yard has filled.
constexpr BlipSlot kCargoBlip{0};
// The delivery point's blip, shown while the player sits in the supply vehicle.
constexpr BlipSlot kDeliveryBlip{1};
// The parked vehicle tipped over on its side (the second of the three).
constexpr VehicleSlot kTippedVehicle{2};
GuardedYardRun& run() { return runOf<GuardedYardRun>(); }

// Valid only after chooseYard has run, as the pointer is null-prone before that and is followed
// without a test.
const GuardedYard& chosenYard() { return *run().yard; }

// Clears the trains already running as well as stopping new ones, since switching off random
// trains alone would leave the existing ones on the tracks.
void chooseYard() {
    invoke(native::DELETE_ALL_TRAINS);
    invoke(native::SET_RANDOM_TRAINS, false);
    MissionRecord& m = mission();
    // Drawn in [0, 2], so it indexes the table as it is.
    run().yard = &kYards[static_cast<std::size_t>(randomInt(kGuardedYardCount - 1))];
    MapBlip::atPoint(chosenYard().yardPoint).into(kCargoBlip.ensuredIn(m)).required("the yard's blip").routed();
}

// Called once, as its last line leaves the travel state. The supply vehicle has to be made first:
// it takes the front of the vehicle list, and the tipped vehicle is later found by its position
// there.
void fillYard() {
    MissionRecord& m = mission();
    const GuardedYard& yard = chosenYard();
    removeBlip(kCargoBlip.in(m));
    kCargoBlip.in(m) = 0;  // the supply vehicle's blip takes the element

    // Unlike the parked vehicles, this one is required, because there is nothing to deliver
    // without it.
    const std::int32_t cargo =
        required(createVehicle(kSupplyVehicle, yard.spots[0], yard.spotHeadings[0], false, kCargoVehicle.ensuredIn(m)),
                 "the supply vehicle");
    markMissionEntity(cargo);
    // Doors 2 and 3 are the rear pair; the last argument opens them at once instead of letting
    // them swing.
    for (std::int32_t door : {2, 3}) invoke(native::SET_VEHICLE_DOOR_OPEN, cargo, door, false, true);

    MapBlip::onEntity(cargo).into(kCargoBlip.in(m)).style(501, 3, "BRS_NMRESUP");
    // The delivery point is read from the current business site at this moment. Its blip starts
    // hidden, which matches the flag below: the player is not in the vehicle yet.
    MapBlip::atPoint(warehouseSites()[business().siteId].deliveryPoint)
        .into(kDeliveryBlip.ensuredIn(m))
        .hiddenDestination();

    run().inCargoVehicle = false;

    MissionEntityManager& entities = m.entities;
    entities.begin(true);
    entities.extraCombatRange = false;

    // The last parked vehicle faces the rotation's z and has no heading of its own.
    const Vector3& rotation = yard.rotation;
    // Parked vehicle k uses spot k + 1, as spot 0 is the supply vehicle's. For k = 1 that is spot
    // 2 with spotHeadings[2].
    const float headings[3] = {yard.spotHeadings[1], yard.spotHeadings[2], rotation.z};
    // The parked vehicles follow the supply vehicle in the list; one the game would not make is
    // left out (its entry 0).
    for (std::size_t k = 0; k < kParkedVehicles.size(); ++k) {
        // The entry is added before the creation and stays even if that fails, so the later ones
        // do not shift: the tipped vehicle is at index 2 whether or not the one before it was
        // made.
        createVehicle(kParkedVehicles[k], yard.spots[k + 1], headings[k], true, m.missionVehicles.emplace_back());
    }
    // The creation takes only a heading, so the tilt is set afterwards. This replaces the heading
    // the vehicle was made with, and its z is the same value that the third parked vehicle uses as
    // a heading.
    if (const std::int32_t tipped = kTippedVehicle.in(m); tipped != 0) {
        invoke(native::SET_ENTITY_ROTATION, tipped, rotation.x, rotation.y, rotation.z, 2, true);
    }

    entities.spawnGuards(yard.guards, armedSiteGuards(kGuardModel, kGuardWeapon, kGuardFiringPattern));
    runtime().scriptState = st::kDeliver;
}

// Names the yard in yellow on the way. In the frame the player comes into reach the yard is
// filled, and the delivery step takes over through the state set there.
void travel() {
    const GuardedYard& yard = chosenYard();
    showSubtitle(composeObjective(kTravelObjective, "~y~", yard.nameLabel));
    if (yardInReach(distanceTo(runtime().playerPosition, yard.yardPoint))) fillYard();
}

// Random trains come back once the screen is dark on arrival, before the booking.
void bookDelivery() {
    invoke(native::SET_RANDOM_TRAINS, true);
    bookResupplySuccess(1.0f);
}

// The shared delivery gets both blips, the flag kept in the run data and the booking to call at
// the end. The trains return through that call, so it must not be swapped for a plain booking.
void deliver() { runResupplyCargoDelivery(kCargoBlip, kDeliveryBlip, run().inCargoVehicle, bookDelivery); }

// Only two steps follow the opening, because collecting and delivering the supply vehicle are both
// part of the second.
constexpr MissionStep kSteps[] = {
    {st::kTravel, travel},
    {st::kDeliver, deliver},
};

}  // namespace

// The index is checked: a number outside 0 to 2 throws std::out_of_range, and so does a negative
// one, since the cast turns -1 into a very large index.
const GuardedYard& guardedYard(std::int32_t yard) { return kYards.at(static_cast<std::size_t>(yard)); }

// The yard is drawn at the briefing, so the trains are already gone and the routed blip is set
// before the travel step first reads the yard.
const MissionDefinition kGuardedYardMission = {
    .states = {"resupply, guarded yard", st::kCall, st::kDeliver, runResupplyState<kGuardedYardMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, chooseYard, OpeningChoice::kAtBriefing},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
