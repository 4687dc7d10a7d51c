// Attacker vehicles: a vehicle sent after the player with its crew, the driver's blip standing
// for the group until the site is alerted, the pursuit, and the group broken up once nobody drives
// it on.
#include <algorithm>

#include "host/entity_creation.h"
#include "host/road_nodes.h"
#include "host/vehicle_condition.h"
#include "missions/enemy_blips.h"
#include "missions/mission_entity_manager.h"
#include "missions/ped_answers.h"

namespace bm {
namespace {

using namespace enemy_blip;
using managed_ped::orderAttack;
using managed_ped::positionOf;
using managed_ped::releasePed;
using managed_ped::vehicleOf;

constexpr std::uint32_t kCrewWeapon = 0xAF113F99u;
constexpr float kSpawnDistance = 55.0f;

bool wrecked(int vehicle) { return isCargoVehicleWrecked(vehicle); }

}  // namespace

void MissionEntityManager::addAttackerVehicle(std::uint32_t pedModel, std::int32_t passengerCount,
                                              std::uint32_t vehicleModel,
                                              const std::function<void(std::int32_t)>& onCreated) {
    if (!active) return;
    const int player = playerPedThisFrame();
    // The group joins the list in the step that makes its vehicle, and its blip and crew as the
    // game gives them: a fault anywhere below still leaves all of it to the clean-up.
    const std::size_t groupIndex = attackerVehicles.size();
    attackerVehicles.emplace_back();
    const auto group = [this, groupIndex]() -> AttackerVehicle& { return attackerVehicles[groupIndex]; };
    const Vector3 above = sum(positionOf(player), Vector3(0.0f, 0.0f, 100.0f));
    // Without a vehicle there is no wave: a crew on foot beside the player would be broken up at
    // once and let the next wave come in the same frame.
    if (createVehicle(vehicleModel, above, -1.0f, false, group().vehicle) == 0) {
        attackerVehicles.pop_back();
        return;
    }
    const int vehicle = group().vehicle;
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, vehicle, true, true);
    const float ahead = invoke<bool>(native::IS_GAMEPLAY_CAM_LOOKING_BEHIND) ? kSpawnDistance : -kSpawnDistance;
    const Vector3 point(invoke<GameVector>(native::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, player, 0.0f, ahead, 0.0f));
    const Transform node = roadNodeNear(point);
    if (isRoadNodeFallback(node)) {
        // No road near the player: the fallback point lies far beyond the crew's clean-up
        // range, so the group would be broken up in the frame it came. Nothing is sent.
        invoke(native::DELETE_VEHICLE, &group().vehicle);
        attackerVehicles.pop_back();
        return;
    }
    const float heading = node.rotation.z;
    invoke(native::SET_ENTITY_COORDS, vehicle, node.position.x, node.position.y, node.position.z, true, false, false,
           false);
    invoke(native::SET_ENTITY_HEADING, vehicle, heading);
    invoke(native::APPLY_FORCE_TO_ENTITY, vehicle, 3, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, true, true, true, false,
           true);
    const Vector3 at = positionOf(vehicle);
    PedSetup crew;
    crew.model = pedModel;
    crew.position = at;
    crew.heading = heading;
    crew.weapon = kCrewWeapon;
    crew.seeingRange = 20.0f;
    crew.blipSprite = kEnemySprite;
    crew.visualCentre = 65.0f;
    crew.cleanupRange = 0.0f;
    // A crew member the game would not make is left out (-1).
    auto addCrew = [&] {
        const std::int32_t member = addPed(crew);
        if (member < 0) return member;
        ManagedPed& p = peds[static_cast<std::size_t>(member)];
        setDisplay(p.blip.blip, kBlipHidden);
        p.vehicleGroup = static_cast<std::int32_t>(groupIndex);
        return member;
    };
    group().driver = addCrew();
    if (group().driver < 0) {
        // Nobody to drive it: the wave does not come.
        invoke(native::DELETE_VEHICLE, &group().vehicle);
        attackerVehicles.pop_back();
        return;
    }
    for (std::int32_t k = 0; k < passengerCount; ++k) {
        const std::int32_t member = addCrew();
        if (member >= 0) group().passengers.push_back(member);
    }

    group().vehicleBlip = invoke<int>(native::ADD_BLIP_FOR_ENTITY, vehicle);
    const int vehicleBlip = group().vehicleBlip;
    if (vehicleBlip != 0) {
        invoke(native::SET_BLIP_SPRITE, vehicleBlip, kEnemySprite);
        invoke(native::SET_BLIP_COLOUR, vehicleBlip, kEnemyColour);
        invoke(native::SET_BLIP_FLASH_TIMER, vehicleBlip, 2000);
    }
    const int driver = peds[static_cast<std::size_t>(group().driver)].ped;
    invoke(native::SET_DRIVER_ABILITY, driver, 0.15f);
    invoke(native::SET_DRIVER_AGGRESSIVENESS, driver, 0.15f);
    if (vehicleOf(driver) != vehicle) invoke(native::SET_PED_INTO_VEHICLE, driver, vehicle, -1);
    for (const std::int32_t k : group().passengers) {
        const int passenger = peds[static_cast<std::size_t>(k)].ped;
        if (vehicleOf(passenger) != vehicle) invoke(native::SET_PED_INTO_VEHICLE, passenger, vehicle, -2);
    }

    if ((alerted || !perceptionEnabled) && attackOnSight) {
        startPursuit(group(), player);
    } else if (perceptionEnabled && !alerted) {
        // Until the site is alerted the driver's blip stands for the whole group.
        AttackerVehicle& g = group();
        g.blipDeferred = true;
        const ManagedPed& driverRecord = peds[static_cast<std::size_t>(g.driver)];
        g.deferredSprite = driverRecord.blipSprite;
        const int driverBlip = driverRecord.blip.blip;
        setDisplay(g.vehicleBlip, kBlipHidden);
        if (driverBlip != 0) invoke(native::SET_BLIP_SCALE, driverBlip, 1.0f);
        setDisplay(driverBlip, kBlipShown);
        if (driverBlip != 0) invoke(native::SET_BLIP_SPRITE, driverBlip, kEnemySprite);
    }
    if (onCreated) onCreated(driver);
}

std::int32_t MissionEntityManager::countActiveAttackerVehicles() const {
    std::int32_t n = 0;
    for (const AttackerVehicle& g : attackerVehicles) n += g.finished ? 0 : 1;
    return n;
}

void MissionEntityManager::restoreDeferredBlips(AttackerVehicle& g) {
    setDisplay(g.vehicleBlip, g.finished || wrecked(g.vehicle) ? kBlipHidden : kBlipShown);
    ManagedPed& driver = peds[static_cast<std::size_t>(g.driver)];
    // Both blips change hands and looks: their alpha is sent again.
    g.sentAlpha = -1;
    driver.blip.sentAlpha = -1;
    if (!driver.released && driver.blip.blip != 0) {
        const int blip = driver.blip.blip;
        invoke(native::SET_BLIP_SPRITE, blip, g.deferredSprite);
        invoke(native::SET_BLIP_SCALE, blip, kEnemyBlipScale);
        setDisplay(blip, vehicleOf(driver.ped) == g.vehicle ? kBlipHidden : kBlipShown);
    }
    g.blipDeferred = false;
}

void MissionEntityManager::startPursuit(AttackerVehicle& g, int player) {
    const ManagedPed& driver = peds[static_cast<std::size_t>(g.driver)];
    if (!driver.released) invoke(native::TASK_VEHICLE_CHASE, driver.ped, player);
    for (const std::int32_t k : g.passengers) {
        invoke(native::ADD_VEHICLE_SUBTASK_ATTACK_PED, peds[static_cast<std::size_t>(k)].ped, player);
    }
    if (g.blipDeferred) restoreDeferredBlips(g);
}

void MissionEntityManager::detach(AttackerVehicle& g, std::int32_t member) {
    ManagedPed& p = peds[static_cast<std::size_t>(member)];
    p.vehicleGroup = -1;
    if (g.blipDeferred && member == g.driver) restoreDeferredBlips(g);
    p.blip.sentAlpha = -1;
    if (!living(p)) {
        setDisplay(p.blip.blip, kBlipHidden);
        releasePed(p.ped);
        markReleased(p);
        return;
    }
    invoke(native::CLEAR_PED_TASKS, p.ped);
    if ((alerted || !perceptionEnabled) && attackOnSight) orderAttack(p.ped, frame.player);
    setDisplay(p.blip.blip, kBlipShown);
}

void MissionEntityManager::breakUp(AttackerVehicle& g) {
    int vehicle = g.vehicle;
    invoke(native::SET_ENTITY_AS_NO_LONGER_NEEDED, &vehicle);
    // Let go: the vehicle is the game's now (maybe the player's soon) and is never handed back,
    // also when what follows is cut short by a fault.
    g.vehicleLetGo = true;
    detach(g, g.driver);
    for (const std::int32_t k : g.passengers) detach(g, k);
    setDisplay(g.vehicleBlip, kBlipHidden);
    g.finished = true;
}

void MissionEntityManager::updateAttackerVehicle(AttackerVehicle& g) {
    const bool isWrecked = wrecked(g.vehicle);
    if (!isWrecked) {
        std::erase_if(g.passengers, [&](std::int32_t k) {
            ManagedPed& record = peds[static_cast<std::size_t>(k)];
            if (!existsNow(record) || vehicleNow(record) == g.vehicle) return false;
            detach(g, k);
            return true;
        });
    }
    // The flags first: a released ped is asked nothing.
    ManagedPed& driverRecord = peds[static_cast<std::size_t>(g.driver)];
    const int driver = driverRecord.ped;
    const bool driverGone =
        driverRecord.released || !living(driverRecord) ||
        (invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, driver, false) && vehicleOf(driver) != g.vehicle);
    bool crewLeft = false;
    for (const std::int32_t k : g.passengers) {
        ManagedPed& p = peds[static_cast<std::size_t>(k)];
        if (p.released) continue;
        if (living(p) && vehicleNow(p) == g.vehicle) {
            crewLeft = true;
            break;
        }
    }
    if (driverGone && !crewLeft) {
        breakUp(g);
        return;
    }
    // The driver's blip stands for the group only while he drives it: once he is gone and the
    // crew drives on, the vehicle's blip takes over (his own goes with his record).
    if (g.blipDeferred && driverGone) restoreDeferredBlips(g);
    int blip = g.vehicleBlip;
    std::int32_t* sent = &g.sentAlpha;
    if (g.blipDeferred) {
        EnemyBlip& driverBlip = driverRecord.blip;
        blip = driverBlip.blip;
        sent = &driverBlip.sentAlpha;
        driverBlip.lastFrame = frame.count();
    }
    const float d = distanceTo(frame.playerAt, positionOf(g.vehicle));
    sendAlpha(blip, *sent, alphaAtDistance(d, g.visibleRange, kVehicleBlipFadeWidth));
    if (isWrecked) breakUp(g);
}

}  // namespace bm
