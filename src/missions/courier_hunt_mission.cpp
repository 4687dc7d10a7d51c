#include "missions/courier_hunt_mission.h"

#include "business/business_state.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/package_steps.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace st = courier_hunt_state;

constexpr ResupplyOpening kOpening = {st::kCall, st::kBriefing, st::kTitle, st::kHunt};
constexpr std::int32_t kConversation = 4;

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

constexpr std::int32_t kCouriersSpawnedTimer = 0;
constexpr std::uint32_t kHuntObjective = 0xDD64F7EDu;
constexpr std::uint32_t kHuntHelp = 0x53DF0775u;
// The package's blips are kept in missionBlips element 0 as soon as they exist; the hunt shows no
// help after the drop, and named timer 0 stays the couriers' spawn time.
constexpr PackageSteps kPackage{true, false, nullptr};

// Lists: for courier i, missionVehicles i, missionPeds i and missionBlips i (0 once dealt with);
// missionValues 0 the ped model, then the carrier's index, 1 the ped type, 2 the name label;
// missionPoints the couriers' death positions in order, the last where the package drops; after
// the drop missionBlips 0 the package blip (then the door blip), missionPickups 0 the package.
constexpr std::size_t kCarrierValue = 0;
constexpr std::size_t kNameValue = 2;

void spawnCouriers() {
    MissionRecord& m = mission();
    namedTimerRestart(kCouriersSpawnedTimer);
    const CourierVariant& variant = courierVariant(randomInt(kCourierVariantCount - 1));
    m.missionValues.push_back(static_cast<std::int32_t>(variant.pedModel));
    m.missionValues.push_back(variant.pedType);
    m.missionValues.push_back(static_cast<std::int32_t>(variant.nameLabel));
    for (const CourierPlacement& p : variant.placements) {
        m.missionPlacements.emplace_back(p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                                         p.rotation.z);
    }
    for (std::size_t i = 0; i < kCourierCount; ++i) {
        const Transform& at = m.missionPlacements[i];
        const std::int32_t vehicle = createVehicle(kCourierVehicle, at.position, at.rotation.z, false);
        m.missionVehicles.push_back(vehicle);
        const std::int32_t ped = createPedInVehicle(vehicle, variant.pedModel, variant.pedType);
        m.missionPeds.push_back(ped);
        invoke(native::SET_PED_KEEP_TASK, ped, true);
        invoke(native::TASK_VEHICLE_DRIVE_WANDER, ped, vehicle, kWanderSpeed, kWanderStyle);
        MapBlip::onEntity(ped).appendTo(m.missionBlips).style(432, 1, "BLIP_ENEMY");
        markMissionEntity(ped);
        markMissionEntity(vehicle);
    }
    m.missionValues[kCarrierValue] = randomInt(kCourierCount - 1);
    runtime().scriptState = st::kHunt;
}

// Removes the courier's blip and lets its ped and vehicle go; its three entries become 0.
void letCourierGo(std::size_t i) {
    MissionRecord& m = mission();
    if (m.missionBlips[i] != 0) removeBlip(m.missionBlips[i]);
    if (m.missionPeds[i] != 0) invoke(native::SET_PED_AS_NO_LONGER_NEEDED, &m.missionPeds[i]);
    if (m.missionVehicles[i] != 0) invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &m.missionVehicles[i]);
    m.missionBlips[i] = 0;
    m.missionPeds[i] = 0;
    m.missionVehicles[i] = 0;
}

void hunt() {
    MissionRecord& m = mission();
    const auto nameLabel = static_cast<std::uint32_t>(m.missionValues[kNameValue]);
    showSubtitle(rememberText((static_cast<std::uint64_t>(kHuntObjective) << 32) | nameLabel, 0, [&] {
        return replacePlaceholder(labelText(kHuntObjective), "~a~~s~", literalReplacement(labelText(nameLabel) + "~w~"),
                                  false);
    }));
    if (elapsed(namedTimer(kCouriersSpawnedTimer)) < 5000) showHelpLabel(kHuntHelp);

    std::array<CourierSighting, kCourierCount> couriers{};
    for (std::size_t i = 0; i < kCourierCount; ++i) {
        couriers[i].blip = m.missionBlips[i];
        if (couriers[i].blip != 0) {
            couriers[i].health = invoke<std::int32_t>(native::GET_ENTITY_HEALTH, m.missionPeds[i]);
        }
    }
    const std::int32_t dead = nextDeadCourier(couriers);
    if (dead < 0) return;
    const auto i = static_cast<std::size_t>(dead);
    removeBlip(m.missionBlips[i]);
    m.missionBlips[i] = 0;
    m.missionPoints.push_back(Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, m.missionPeds[i], true)));
    letCourierGo(i);
    if (dead != m.missionValues[kCarrierValue]) return;
    for (std::size_t k = 0; k < kCourierCount; ++k) {
        if (m.missionBlips[k] != 0 || m.missionPeds[k] != 0 || m.missionVehicles[k] != 0) letCourierGo(k);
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

void runCourierHuntState(std::int32_t current) {
    if (runResupplyOpening(current, kOpening, kConversation, nullptr, spawnCouriers)) return;
    switch (current) {
        case st::kHunt:
            hunt();
            break;
        case st::kDrop:
            drop();
            break;
        case st::kCollect:
            collect();
            break;
        case st::kDeliver:
            runOnFootDelivery();
            break;
        default:
            break;
    }
}

}  // namespace

const CourierVariant& courierVariant(std::int32_t variant) { return kVariants.at(static_cast<std::size_t>(variant)); }

std::int32_t nextDeadCourier(std::span<const CourierSighting> couriers) {
    for (std::size_t i = 0; i < couriers.size(); ++i) {
        if (couriers[i].blip != 0 && couriers[i].health <= 0) return static_cast<std::int32_t>(i);
    }
    return -1;
}

namespace {
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("CORI", "L")}};
}  // namespace

const MissionDefinition kCourierHuntMission = {{"resupply, courier hunt", st::kCall, st::kDeliver, runCourierHuntState},
                                               MissionKind::kResupply,
                                               kConversation,
                                               kConversations};

}  // namespace bm
