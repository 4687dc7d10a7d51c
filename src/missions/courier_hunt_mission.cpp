#include "missions/courier_hunt_mission.h"

#include "business/business_state.h"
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

namespace st = courier_hunt_state;

constexpr std::int32_t kConversation = 4;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("CORI", "L")}};

const std::array<CourierVariant, kCourierVariantCount> kVariants = {{
    {0x247502A9u,
     16,
     0x4D252E2Du,
     {{{{-885.178f, 1936.1699f, 147.18947f}, {0.0f, 0.0f, 36.513958f}},
       {{1693.8198f, 4727.2207f, 41.71468f}, {0.0f, 0.0f, 24.782724f}},
       {{50.71144f, 6588.226f, 30.902832f}, {0.0f, 0.0f, 136.43074f}}}}},
    {0x231AF63Fu,
     15,
     0x1F8CD2FDu,
     {{{{407.7027f, -1724.3843f, 28.755333f}, {0.0f, 0.0f, -39.42804f}},
       {{-1259.8275f, -906.925f, 10.79518f}, {0.0f, 0.0f, -51.06348f}},
       {{522.5589f, 84.68294f, 95.86258f}, {0.0f, 0.0f, 66.872185f}}}}},
    {0x4F46D607u,
     8,
     0xB7A6E149u,
     {{{{1230.2166f, -1351.9587f, 34.58606f}, {0.0f, 0.0f, 176.09737f}},
       {{129.20381f, 227.04755f, 106.92579f}, {0.0f, 0.0f, 68.41486f}},
       {{-377.46704f, -2764.8245f, 5.475028f}, {0.0f, 0.0f, -40.56881f}}}}},
}};

constexpr std::uint32_t kCourierVehicle = 0x17420102u;
constexpr float kWanderSpeed = 60.0f;
constexpr std::int32_t kWanderStyle = 786603;

constexpr std::int32_t kCouriersSpawnedTimer = kStepTimer;
constexpr std::uint32_t kHuntObjective = 0xDD64F7EDu;
constexpr std::uint32_t kHuntHelp = 0x53DF0775u;
// The package's blips are kept in missionBlips element 0 as soon as they exist; the hunt shows no
// help after the drop, and kStepTimer stays the couriers' spawn time.
constexpr PackageSteps kPackage{false, nullptr};

// The variant drawn, one value each, in the order the spawn writes them, and the courier that
// carries the supplies.

// Courier i's entries sit at element i of each list from these first slots on, in the order the
// couriers are made; its vehicle, ped and blip become 0 once it is dealt with. The blips all lead
// to the supplies: each courier's while the carrier is among them, and once the carrier is dead
// the first element holds the package's blip, then the door's (kPackageBlip).
constexpr SlotRun<PlacementSlot> kCourierPlacements{0};         // where the courier starts
constexpr SlotRun<VehicleSlot> kCourierVehicles{0};             // the vehicle it drives
constexpr SlotRun<PedSlot> kCourierPeds{0};                     // the courier at the wheel
constexpr SlotRun<BlipSlot> kCourierBlips{kPackageBlip.index};  // its enemy blip

struct CourierSlots {
    PlacementSlot placement;
    VehicleSlot vehicle;
    PedSlot ped;
    BlipSlot blip;
};

CourierSlots courierSlots(std::size_t i) {
    return {kCourierPlacements.slot(i), kCourierVehicles.slot(i), kCourierPeds.slot(i), kCourierBlips.slot(i)};
}

CourierHuntRun& run() { return runOf<CourierHuntRun>(); }

void spawnCouriers() {
    MissionRecord& m = mission();
    namedTimerRestart(kCouriersSpawnedTimer);
    const CourierVariant& variant = courierVariant(randomInt(kCourierVariantCount - 1));
    run().variant = &variant;
    for (const CourierPlacement& p : variant.placements) {
        m.missionPlacements.emplace_back(p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                                         p.rotation.z);
    }
    for (std::size_t i = 0; i < kCourierCount; ++i) {
        const CourierSlots courier = courierSlots(i);
        const Transform& at = courier.placement.in(m);
        // Each courier may carry the supplies: the hunt cannot go on without all of them.
        const std::int32_t vehicle =
            required(createVehicle(kCourierVehicle, at.position, at.rotation.z, false, courier.vehicle.ensuredIn(m)),
                     "a courier's vehicle");
        const std::int32_t ped = required(
            createPedInVehicle(vehicle, variant.pedModel, variant.pedType, courier.ped.ensuredIn(m)), "a courier");
        invoke(native::SET_PED_KEEP_TASK, ped, true);
        invoke(native::TASK_VEHICLE_DRIVE_WANDER, ped, vehicle, kWanderSpeed, kWanderStyle);
        MapBlip::onEntity(ped).into(courier.blip.ensuredIn(m)).required("a courier's blip").style(432, 1, "BLIP_ENEMY");
        markMissionEntity(ped);
        markMissionEntity(vehicle);
    }
    run().carrier = randomInt(kCourierCount - 1);
}

// Removes the courier's blip and lets its ped and vehicle go; its three entries become 0.
void letCourierGo(std::size_t i) {
    MissionRecord& m = mission();
    const CourierSlots courier = courierSlots(i);
    std::int32_t& blip = courier.blip.in(m);
    std::int32_t& ped = courier.ped.in(m);
    std::int32_t& vehicle = courier.vehicle.in(m);
    if (blip != 0) removeBlip(blip);
    if (ped != 0) invoke(native::SET_PED_AS_NO_LONGER_NEEDED, &ped);
    if (vehicle != 0) invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &vehicle);
    blip = 0;
    ped = 0;
    vehicle = 0;
}

void hunt() {
    MissionRecord& m = mission();
    const CourierHuntRun& couriersRun = run();
    const std::uint32_t nameLabel = couriersRun.variant->nameLabel;
    showSubtitle(rememberText((static_cast<std::uint64_t>(kHuntObjective) << 32) | nameLabel, 0, [&] {
        return replacePlaceholder(labelText(kHuntObjective), "~a~~s~", literalReplacement(labelText(nameLabel) + "~w~"),
                                  false);
    }));
    if (elapsed(namedTimer(kCouriersSpawnedTimer)) < 5000) showHelpLabel(kHuntHelp);

    std::array<CourierSighting, kCourierCount> couriers{};
    for (std::size_t i = 0; i < kCourierCount; ++i) {
        const CourierSlots courier = courierSlots(i);
        couriers[i].blip = courier.blip.in(m);
        if (couriers[i].blip != 0) {
            couriers[i].health = invoke<std::int32_t>(native::GET_ENTITY_HEALTH, courier.ped.in(m));
        }
    }
    const std::int32_t dead = nextDeadCourier(couriers);
    if (dead < 0) return;
    const auto i = static_cast<std::size_t>(dead);
    const CourierSlots killed = courierSlots(i);
    removeBlip(killed.blip.in(m));
    killed.blip.in(m) = 0;
    m.missionPoints.push_back(Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, killed.ped.in(m), true)));
    letCourierGo(i);
    if (dead != couriersRun.carrier) return;
    for (std::size_t k = 0; k < kCourierCount; ++k) {
        const CourierSlots other = courierSlots(k);
        if (other.blip.in(m) != 0 || other.ped.in(m) != 0 || other.vehicle.in(m) != 0) letCourierGo(k);
    }
    runtime().scriptState = st::kDrop;
}

void drop() {
    MissionRecord& m = mission();
    const std::int32_t forced = forcedWantedLevel(playerWantedLevel(), 1, 2);
    if (forced >= 0) setWantedLevelNow(forced);
    dropPackageWithBlip(m.missionPoints.back(), kPackage);
    runtime().scriptState = st::kCollect;
}

void collect() {
    if (runPackageCollectStep(kPackage)) runtime().scriptState = st::kDeliver;
}

constexpr MissionStep kSteps[] = {
    {st::kHunt, hunt},
    {st::kDrop, drop},
    {st::kCollect, collect},
    {st::kDeliver, runOnFootDelivery},
};

}  // namespace

const CourierVariant& courierVariant(std::int32_t variant) { return kVariants.at(static_cast<std::size_t>(variant)); }

std::int32_t nextDeadCourier(std::span<const CourierSighting> couriers) {
    for (std::size_t i = 0; i < couriers.size(); ++i) {
        if (couriers[i].blip != 0 && couriers[i].health <= 0) return static_cast<std::int32_t>(i);
    }
    return -1;
}

const MissionDefinition kCourierHuntMission = {
    .states = {"resupply, courier hunt", st::kCall, st::kDeliver, runResupplyState<kCourierHuntMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, spawnCouriers, OpeningChoice::kAfterTitle},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
