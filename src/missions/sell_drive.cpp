// State 58: the player drives the sale vehicles from drop-off to drop-off. Every frame finds the
// sale vehicle the player is in, keeps its drop blips, makes the drops of the variant, and once no
// sale vehicle is left books what was delivered.
#include <cstdio>
#include <string>

#include "business/business_save.h"
#include "business/business_state.h"
#include "computer/mission_selection.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/leave_vehicle.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/sell_mission.h"
#include "missions/sell_plan.h"
#include "missions/sell_texts.h"
#include "ui/blips_markers.h"
#include "ui/mission_audio.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace v = sale_value;

constexpr std::uint32_t kDoorObjective = 0x6ECAB387u;
constexpr std::uint32_t kAttackerPedModel = 0x4F46D607u;
constexpr std::uint32_t kAttackerVehicleModel = 0x17420102u;
constexpr float kAttackerRange = 300.0f;
constexpr std::uint32_t kPackageModel = 0x79BE1729u;
constexpr std::uint32_t kPackagePickupKind = 0x4B5259BEu;
constexpr std::int32_t kDropControl = 190;
constexpr float kDoorZone = 1.0f;
constexpr std::size_t kStreetPoints = 5;
const Colour kMarkerColour{255, 178, 0, 50};

// The objective while the player is in no sale vehicle, by variant.
constexpr std::uint32_t kReboardObjectives[sell::kVariantCount] = {0xA40DEA6Du, 0x16CF947Du, 0x210441EEu, 0x865D3663u,
                                                                   0x865D3663u, 0x7548A149u, 0x927847C2u};
constexpr std::uint32_t kReboardCrateObjective = 0xF0789D8Eu;

std::int32_t& value(std::size_t index) { return mission().missionValues[index]; }
std::int32_t variant() { return sellMission().sellVariant; }
std::int32_t vehicleCount() { return value(v::kVehicleCount); }
bool radiusVariant() { return variant() <= sell::kChain; }

std::string withGoods(const std::string& labelName) {
    return replacePlaceholder(gameText(labelName), "~a~", literalReplacement(gameText(sell::goodsLabel())), false);
}

void removeBlips(std::vector<std::int32_t>& blips) {
    for (const std::int32_t blip : blips) removeBlip(blip);
    blips.clear();
}

void removeBlipAt(std::vector<std::int32_t>& blips, std::size_t k) {
    if (k >= blips.size()) return;
    removeBlip(blips[k]);
    blips[k] = 0;
}

bool chainRunning() { return variant() == sell::kChain && value(v::kChainNext) != -1; }
bool doorPointActive() { return variant() == sell::kDoorToDoor && value(v::kDoorPoint) != -1; }

void updateRows() {
    SellMission& sale = sellMission();
    setRowValue(sale.timeRow, formatClock(sell::kSaleTimeMs - elapsed(namedTimer(kSaleTimerId))));
    const std::int32_t total = sell::totalDrops(variant(), vehicleCount());
    setRowValue(sale.countRow, std::to_string(value(v::kDropsMade)) + "/" + std::to_string(total));
    if (chainRunning()) {
        // Appended rather than prefixed: GCC 12 reports a false overlap in "$" + std::string&&.
        std::string bonus = "$";
        bonus += formatThousands(value(v::kChainBonus), false);
        setRowValue(sale.bonusRow, bonus);
        setRowValue(sale.bonusTimeRow, formatClock(value(v::kChainWindow) - elapsed(runtime().stateTimer)));
    }
}

void showChainRows() {
    SellMission& sale = sellMission();
    clearRows();
    appendRow(sale.timeRow);
    appendRow(sale.bonusRow);
    appendRow(sale.bonusTimeRow);
    appendRow(sale.countRow);
}

// Releases a sale vehicle the sale is done with; the release clears the handle.
void releaseSaleVehicle(std::int32_t& vehicle) {
    invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &vehicle);
    vehicle = 0;
}

// -1 when the player is in none; sets `anyLeft` when a sale vehicle is still in play. A wrecked
// vehicle is handed back to the game and drops out with its remaining points.
std::int32_t findPlayersSaleVehicle(bool& anyLeft) {
    MissionRecord& m = mission();
    anyLeft = false;
    const int ped = runtime().playerPed;
    for (std::int32_t i = 0; i < vehicleCount(); ++i) {
        std::int32_t& vehicle = m.missionVehicles[static_cast<std::size_t>(i)];
        if (vehicle == 0) continue;
        anyLeft = true;
        if (invoke<bool>(native::IS_PED_IN_VEHICLE, ped, vehicle, false)) return i;
        if (isCargoVehicleWrecked(vehicle)) releaseSaleVehicle(vehicle);
    }
    return -1;
}

void runOutOfVehicle() {
    MissionRecord& m = mission();
    if (value(v::kCurrentVehicle) != -1) {
        value(v::kCurrentVehicle) = -1;
        removeBlips(m.missionBlips);
        if (radiusVariant()) removeBlips(m.dropBlips);
        if (chainRunning()) {
            // Leaving during a chain takes its drops back.
            value(v::kDropsMade) -= value(v::kChainDrops);
            value(v::kChainNext) = -1;
            value(v::kChainDrops) = 0;
            showTimeAndCountRows();
        }
        const std::int32_t sprite = sell::variantTraits(variant()).blipSprite;
        for (std::int32_t i = 0; i < vehicleCount(); ++i) {
            const std::int32_t vehicle = m.missionVehicles[static_cast<std::size_t>(i)];
            if (vehicle == 0) {
                m.missionBlips.push_back(0);
                continue;
            }
            const int blip = invoke<int>(native::ADD_BLIP_FOR_ENTITY, vehicle);
            invoke(native::SET_BLIP_SPRITE, blip, sprite);
            invoke(native::SET_BLIP_COLOUR, blip, 3);
            m.missionBlips.push_back(blip);
        }
    } else {
        for (std::size_t i = 0; i < m.missionBlips.size() && i < m.missionVehicles.size(); ++i) {
            if (m.missionVehicles[i] == 0 && m.missionBlips[i] != 0) removeBlipAt(m.missionBlips, i);
        }
    }
    std::uint32_t objective = kReboardObjectives[variant()];
    if (variant() == sell::kSingleRun && value(v::kCarriesCrate) == 1) objective = kReboardCrateObjective;
    showSubtitleLabel(objective);
}

// Variant 4: two attacker vehicles set off whenever none is after the player.
void sendAttackers() {
    MissionEntityManager& entities = mission().entities;
    entities.useOwnRangesThisFrame();
    if (!invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, runtime().playerPed, false)) return;
    if (entities.countActiveAttackerVehicles() != 0 || elapsed(runtime().stateTimer) <= 6000) return;
    startTimer(runtime().stateTimer);
    const std::size_t first = entities.attackerVehicles.size();
    for (int n = 0; n < 2; ++n) {
        entities.addAttackerVehicle(kAttackerPedModel, 1, kAttackerVehicleModel, [](std::int32_t) {});
    }
    const auto widen = [&entities](ManagedPed& ped) {
        ped.cleanupRange = kAttackerRange;
        ped.blip.visibleRange = kAttackerRange;
        for (ManagedPed& same : entities.peds) {
            if (same.ped == ped.ped) {
                same.cleanupRange = kAttackerRange;
                same.blip.visibleRange = kAttackerRange;
            }
        }
    };
    for (std::size_t k = first; k < entities.attackerVehicles.size(); ++k) {
        AttackerVehicle& group = entities.attackerVehicles[k];
        widen(group.driver);
        for (ManagedPed& passenger : group.passengers) widen(passenger);
    }
}

// A new sale vehicle under the player: the blips of its remaining points.
void showDropBlips(std::int32_t current) {
    MissionRecord& m = mission();
    value(v::kCurrentVehicle) = current;
    removeBlips(m.missionBlips);
    removeBlips(m.dropBlips);
    const std::vector<Vector3>& points = m.dropPointLists[static_cast<std::size_t>(current)];
    for (const Vector3& point : points) {
        if (sell::isServed(point)) {
            m.missionBlips.push_back(0);
            m.dropBlips.push_back(0);
            continue;
        }
        const int blip = invoke<int>(native::ADD_BLIP_FOR_COORD, point.x, point.y, point.z);
        m.missionBlips.push_back(blip);
        if (variant() == sell::kSingleRun || variant() == sell::kParkedSwap) invoke(native::SET_BLIP_ROUTE, blip, true);
        if (radiusVariant()) {
            const int radius = invoke<int>(native::ADD_BLIP_FOR_RADIUS, point.x, point.y, point.z, 50.0f);
            invoke(native::SET_BLIP_COLOUR, radius, 5);
            invoke(native::SET_BLIP_ALPHA, radius, 64);
            m.dropBlips.push_back(radius);
        }
    }
    // The blips are new and none has a route yet: in the runs routed to the nearest point, that
    // point gets one in the next step, even when it is the one that had it before.
    if (variant() == sell::kRearDoor || variant() == sell::kDoorToDoor) value(v::kRoutedBlip) = -1;
    if (variant() == sell::kDoorToDoor) {
        for (std::size_t k = kStreetPoints; k < m.missionBlips.size(); ++k) {
            invoke(native::SET_BLIP_DISPLAY, m.missionBlips[k], 0);
        }
    }
    if (variant() == sell::kChain) {
        for (std::size_t k = 1; k < m.missionBlips.size(); ++k) {
            invoke(native::SET_BLIP_SCALE, m.missionBlips[k], 0.5f);
            if (k >= 2) {
                invoke(native::SET_BLIP_DISPLAY, m.missionBlips[k], 0);
                if (k < m.dropBlips.size()) invoke(native::SET_BLIP_DISPLAY, m.dropBlips[k], 0);
            }
        }
    }
}

// Variant 5: reaching a street point leaves only its door point on the map.
void findDoorPoint(std::int32_t current, std::vector<float>& distances) {
    MissionRecord& m = mission();
    const std::vector<Vector3>& points = m.dropPointLists[static_cast<std::size_t>(current)];
    for (std::size_t k = 0; k < kStreetPoints && k < m.missionBlips.size(); ++k) {
        if (m.missionBlips[k] == 0) continue;
        drawMarker(points[k], 5.0f, 5.0f, kMarkerColour);
        const float d = distanceTo(points[k], runtime().playerPosition);
        distances[k] = d;
        if (d >= 5.0f) continue;
        for (const std::int32_t blip : m.missionBlips) {
            invoke(native::SET_BLIP_DISPLAY, blip, 0);
            invoke(native::SET_BLIP_ROUTE, blip, false);
        }
        value(v::kDoorPoint) = static_cast<std::int32_t>(k + kStreetPoints);
        value(v::kDoorVehicle) = current;
        invoke(native::SET_BLIP_DISPLAY, m.missionBlips[k + kStreetPoints], 2);
    }
}

// Variants 0 and 1: the package set down where the player stands.
void dropPackage() {
    MissionRecord& m = mission();
    loadModel(kPackageModel);
    const Vector3 at = runtime().playerPosition;
    const int pickup =
        invoke<int>(native::CREATE_PORTABLE_PICKUP, kPackagePickupKind, at.x, at.y, at.z - 1.2f, 0, kPackageModel);
    m.missionPickups.push_back(pickup);
    invoke(native::SET_MODEL_AS_NO_LONGER_NEEDED, kPackageModel);
    const int object = invoke<int>(native::GET_PICKUP_OBJECT, pickup);
    m.missionObjects.push_back(object);
    invoke(native::SET_ENTITY_INVINCIBLE, object, true);
    invoke(native::SET_OBJECT_FORCE_VEHICLES_TO_AVOID, object, true);
    invoke(native::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN, object, true);
    invoke(native::ACTIVATE_PHYSICS, object);
    invoke(native::SET_ENTITY_VELOCITY, object, 0.0f, 0.0f, -0.2f);
    invoke(native::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, pickup, true, false);
    invoke(native::SET_ENTITY_LOD_DIST, object, 1200);
    invoke(native::SET_PORTABLE_PICKUP_PERSIST, pickup, true);
}

bool dropAllowed(std::size_t k) {
    switch (variant()) {
        case sell::kSingleRun:
        case sell::kParkedSwap:
            return true;
        case sell::kChain: {
            const std::int32_t next = value(v::kChainNext);
            return static_cast<std::int32_t>(k) == next || (next == -1 && k == 0);
        }
        case sell::kDoorToDoor:
            showHelp(withGoods(sell::doorHelpLabel()));
            return invoke<bool>(native::IS_CONTROL_PRESSED, 0, kDropControl);
        default:
            showHelp(withGoods(sell::dropHelpLabel()));
            return invoke<bool>(native::IS_CONTROL_PRESSED, 0, kDropControl);
    }
}

void advanceChain(std::size_t k) {
    MissionRecord& m = mission();
    if (value(v::kChainNext) == -1) showChainRows();
    if (k + 1 < m.missionBlips.size()) {
        invoke(native::SET_BLIP_SCALE, m.missionBlips[k + 1], 1.0f);
        if (k + 2 < m.missionBlips.size()) {
            invoke(native::SET_BLIP_DISPLAY, m.missionBlips[k + 2], 2);
            if (k + 2 < m.dropBlips.size()) invoke(native::SET_BLIP_DISPLAY, m.dropBlips[k + 2], 2);
        }
    }
    value(v::kChainNext) = static_cast<std::int32_t>(k + 1);
    value(v::kChainDrops) += 1;
    startTimer(runtime().stateTimer);
}

// The vehicle's last point is served: its blips go, the vehicle is handed back to the game.
void finishVehicle(std::int32_t current) {
    MissionRecord& m = mission();
    removeBlips(m.missionBlips);
    if (radiusVariant()) removeBlips(m.dropBlips);
    if (variant() == sell::kChain) {
        // A completed chain keeps its drops: it is over, so leaving the vehicle takes none back.
        value(v::kChainNext) = -1;
        value(v::kChainDrops) = 0;
        showTimeAndCountRows();
    }
    std::int32_t& vehicle = m.missionVehicles[static_cast<std::size_t>(current)];
    if (variant() >= sell::kRearDoor) leaveVehicle(runtime().playerPed, vehicle);
    releaseSaleVehicle(vehicle);
    startTimedHelp();
}

// One drop at point k of the current vehicle's list. True when the vehicle is done.
bool makeDrop(std::int32_t current, std::size_t k) {
    MissionRecord& m = mission();
    std::vector<Vector3>& points = m.dropPointLists[static_cast<std::size_t>(current)];
    const std::int32_t vehicle = m.missionVehicles[static_cast<std::size_t>(current)];
    switch (variant()) {
        case sell::kChain:
            advanceChain(k);
            break;
        case sell::kFlareDrop:
        case sell::kFlareParked:
            dropPackage();
            break;
        case sell::kRearDoor:
            invoke(native::SET_VEHICLE_DOOR_OPEN, vehicle, 5, false, false);
            value(v::kDoorOpen) = 1;
            startTimer(runtime().stateTimer);
            break;
        default:
            break;
    }
    removeBlipAt(m.missionBlips, k);
    if (variant() == sell::kDoorToDoor) {
        const std::size_t street = static_cast<std::size_t>(value(v::kDoorPoint)) - kStreetPoints;
        removeBlipAt(m.missionBlips, street);
        points[street] = sell::servedPoint();
        value(v::kDoorPoint) = -1;
    }
    if (radiusVariant()) {
        invoke(native::PLAY_SOUND_FRONTEND, -1, sell::dropSoundName().c_str(), sell::dropSoundSet().c_str(), false);
        removeBlipAt(m.dropBlips, k);
    }
    if (variant() != sell::kChain) points[k] = sell::servedPoint();
    value(v::kDropsMade) += 1;

    bool anyLeft = false;
    for (const std::int32_t blip : m.missionBlips) anyLeft = anyLeft || blip != 0;
    if (!anyLeft) {
        finishVehicle(current);
        return true;
    }
    if (variant() == sell::kDoorToDoor) {
        for (const std::int32_t blip : m.missionBlips) {
            if (blip != 0) invoke(native::SET_BLIP_DISPLAY, blip, 2);
        }
    }
    return false;
}

// The route follows the nearest point measured this frame.
void routeToNearest(const std::vector<float>& distances) {
    MissionRecord& m = mission();
    const std::int32_t nearest = sell::nearestIndex(distances);
    std::int32_t& routed = value(v::kRoutedBlip);
    if (nearest == -1 || nearest == routed) return;
    const auto blipAt = [&m](std::int32_t k) {
        return k >= 0 && static_cast<std::size_t>(k) < m.missionBlips.size()
                   ? m.missionBlips[static_cast<std::size_t>(k)]
                   : 0;
    };
    if (blipAt(routed) != 0) invoke(native::SET_BLIP_ROUTE, blipAt(routed), false);
    if (blipAt(nearest) != 0) invoke(native::SET_BLIP_ROUTE, blipAt(nearest), true);
    routed = nearest;
}

void runInVehicle(std::int32_t current) {
    MissionRecord& m = mission();
    if (variant() == sell::kSingleRun) sendAttackers();
    if (doorPointActive()) {
        showSubtitleLabel(kDoorObjective);
    } else {
        showSubtitle(withGoods(sell::deliverLabel()));
    }
    if (current != value(v::kCurrentVehicle)) showDropBlips(current);

    const std::vector<Vector3>& points = m.dropPointLists[static_cast<std::size_t>(current)];
    // Distances measured this frame; an unmeasured point is never the nearest.
    std::vector<float> distances(points.size(), 1.0e30f);
    if (variant() == sell::kDoorToDoor && !doorPointActive()) findDoorPoint(current, distances);

    const sell::VariantTraits& traits = sell::variantTraits(variant());
    for (std::size_t k = 0; k < points.size() && k < m.missionBlips.size(); ++k) {
        if (m.missionBlips[k] == 0) continue;
        float zone = traits.dropZone;
        float marker = traits.markerSize;
        if (variant() == sell::kDoorToDoor) {
            if (static_cast<std::int32_t>(k) != value(v::kDoorPoint)) continue;
            zone = kDoorZone;
            marker = kDoorZone;
        }
        const float d = distanceTo(points[k], runtime().playerPosition);
        if (variant() != sell::kDoorToDoor) distances[k] = d;
        if (marker > 0.0f) drawMarker(points[k], marker, marker, kMarkerColour);
        if (d >= zone || !dropAllowed(k)) continue;
        if (makeDrop(current, k)) return;
    }
    if (variant() == sell::kRearDoor || (variant() == sell::kDoorToDoor && !doorPointActive())) {
        routeToNearest(distances);
    }
}

// No sale vehicle is left: the business is paid in proportion to the drops made.
void bookSale() {
    MissionRecord& m = mission();
    m.entities.clear();
    const std::int32_t area = missionSelection().sellAreaFlag;
    BusinessState& b = business();
    const sell::SaleOutcome outcome =
        sell::saleOutcome(b.saleValue(area), variant(), value(v::kDropsMade), vehicleCount());
    sellMission().sellFullSuccess = outcome.fullSuccess;
    sell::recordSale(b, area, outcome);
    if (outcome.sold) setCash(sell::saturatingAdd(readCash(), outcome.value));
    char result[96];
    const std::string earned = formatThousands(outcome.sold ? sell::saturatingAdd(0, outcome.value) : 0, false);
    std::snprintf(result, sizeof result, "%s: %d of %d drops, $%s earned",
                  outcome.fullSuccess ? "sold"
                  : outcome.sold      ? "partly sold"
                                      : "nothing sold",
                  value(v::kDropsMade), sell::totalDrops(variant(), vehicleCount()), earned.c_str());
    logRunningMissionEnd(result);
    saveBusiness();
    stopMissionMusic();
    cleanupMission();
    runtime().scriptState = state::kSellResultArm;
}

}  // namespace

void runSellDriving() {
    stopClashingGameScripts();
    updateRows();
    bool anyLeft = false;
    std::int32_t current = findPlayersSaleVehicle(anyLeft);
    if (!anyLeft) {
        bookSale();
        return;
    }
    if (variant() == sell::kRearDoor && value(v::kDoorOpen) == 1 && elapsed(runtime().stateTimer) > 1000) {
        value(v::kDoorOpen) = 0;
        if (current != -1) {
            invoke(native::SET_VEHICLE_DOOR_SHUT, mission().missionVehicles[static_cast<std::size_t>(current)], 5,
                   false);
        }
    }
    // On foot to a door, the vehicle the door point was chosen from stays the current one.
    if (doorPointActive()) current = value(v::kDoorVehicle);
    if (current == -1) {
        runOutOfVehicle();
        return;
    }
    runInVehicle(current);
}

}  // namespace bm
