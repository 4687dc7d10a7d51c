#include "missions/package_steps.h"

#include "business/business_state.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

constexpr std::uint32_t kHelpPackageDropped = 0xC56EAB65u;
constexpr std::uint32_t kCollectCarrier = 0xB40871C2u;
constexpr std::uint32_t kPackageName = 0xC9F616E3u;
constexpr float kAttackerRange = 300.0f;

void widenRanges(ManagedPed& member) {
    member.cleanupRange = kAttackerRange;
    member.blip.visibleRange = kAttackerRange;
}

}  // namespace

std::int32_t dropMissionPackage(const Vector3& where) {
    MissionRecord& m = mission();
    // The package is what the mission is about: without it the mission cannot go on.
    const std::int32_t pickup = required(createPackagePickup(where), "the package");
    m.missionPickups.push_back(pickup);
    return pickup;
}

bool missionPackageStillThere() {
    const std::int32_t pickup = kPackagePickup.orEmptyIn(mission());
    return pickup != 0 && !invoke<bool>(native::HAS_PICKUP_BEEN_COLLECTED, pickup);
}

void forgetMissionPackage() {
    MissionRecord& m = mission();
    if (kPackagePickup.heldIn(m)) kPackagePickup.in(m) = 0;
}

// The game's scripts end a pickup the player took with REMOVE_PICKUP too: the pickup itself stays
// the script's until it is removed. Removed before it is forgotten, so a remove that faults leaves
// the clean-up the handle to try again; forgotten at once after, so nothing hands it back twice.
static void removeCollectedPackage() {
    MissionRecord& m = mission();
    if (!kPackagePickup.heldIn(m) || kPackagePickup.in(m) == 0) return;
    invoke(native::REMOVE_PICKUP, kPackagePickup.in(m));
    forgetMissionPackage();
}

void dropPackageWithBlip(const Vector3& where, const PackageSteps& steps) {
    MapBlip blip = MapBlip::onPickup(dropMissionPackage(where));
    kPackageBlip.ensuredIn(mission()) = blip.handle();
    blip.style(501, 2, "BRS_NMRESUP").flashFor(3000);
    if (steps.timedHelp) namedTimerRestart(kStepTimer);
}

bool dropPackageWhereCarrierLies(std::int32_t carrier) {
    // Nothing here remembers the drop, so a caller that asks again after true gets a second
    // package.
    if (invoke<int>(native::GET_ENTITY_HEALTH, carrier) != 0) return false;
    dropPackageWithBlip(Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, carrier, true)), PackageSteps{});
    return true;
}

bool runPackageCollectStep(const PackageSteps& steps) {
    if (steps.timedHelp && elapsed(namedTimer(kStepTimer)) < 4000) showHelpLabel(kHelpPackageDropped);
    showSubtitle(composeObjective(kCollectCarrier, "~g~", kPackageName));
    MissionRecord& m = mission();
    if (missionPackageStillThere()) return false;
    // Removed and forgotten before any other call: a fault in what follows must not leave the
    // clean-up a handle to remove again.
    removeCollectedPackage();
    if (steps.onCollected) steps.onCollected();
    notifyCargoCollected(true);
    if (kPackageBlip.heldIn(m)) {
        removeBlip(kPackageBlip.in(m));
        kPackageBlip.in(m) = 0;
    }
    MapBlip::atPoint(business().site.entrance.position).into(kPackageBlip.ensuredIn(mission())).routed();
    if (steps.timedHelp) namedTimerRestart(kStepTimer);
    return true;
}

bool runPackageCollectStep(void (*onCollected)()) {
    PackageSteps steps;
    steps.onCollected = onCollected;
    return runPackageCollectStep(steps);
}

void sendAttackerVehicle(std::uint32_t pedModel, std::int32_t passengers, std::uint32_t vehicleModel) {
    MissionEntityManager& manager = mission().entities;
    const std::size_t before = manager.attackerVehicles.size();
    manager.addAttackerVehicle(pedModel, passengers, vehicleModel, {});
    // An unchanged count means no vehicle was added, and back() would be an earlier group or
    // undefined on an empty list.
    if (manager.attackerVehicles.size() == before) return;
    const AttackerVehicle& group = manager.attackerVehicles.back();
    // The driver and passengers are indices into manager.peds, not ped handles.
    widenRanges(manager.peds[static_cast<std::size_t>(group.driver)]);
    for (const std::int32_t k : group.passengers) widenRanges(manager.peds[static_cast<std::size_t>(k)]);
}

void runVehicleAttackerWaves(std::int32_t vehicles, std::uint32_t pedModel, std::uint32_t vehicleModel) {
    if (!invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, runtime().playerPed, false)) return;
    if (mission().entities.countActiveAttackerVehicles() != 0) return;
    if (elapsed(namedTimer(kStepTimer)) <= 5000) return;
    namedTimerRestart(kStepTimer);
    for (std::int32_t k = 0; k < vehicles; ++k) sendAttackerVehicle(pedModel, 0, vehicleModel);
}

}  // namespace bm
