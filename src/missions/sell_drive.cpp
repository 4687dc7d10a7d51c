// State 58: the player drives the sale vehicles from drop-off to drop-off. Every frame finds the
// sale vehicle the player is in, keeps its drop blips, makes the drops of the variant, and once no
// sale vehicle is left books what was delivered.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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
#include "host/vehicle_condition.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/package_steps.h"
#include "missions/sell_mission.h"
#include "missions/sell_plan.h"
#include "missions/sell_texts.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/mission_audio.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

using sale_slot::kAreaBlips;
using sale_slot::kDropLists;
using sale_slot::kGuideBlips;
using sale_slot::kSaleVehicles;

constexpr std::uint32_t kDoorObjective = 0x6ECAB387u;
constexpr std::uint32_t kAttackerPedModel = 0x4F46D607u;
constexpr std::uint32_t kAttackerVehicleModel = 0x17420102u;
constexpr std::uint32_t kPackageModel = 0x79BE1729u;
constexpr std::uint32_t kPackagePickupKind = 0x4B5259BEu;
constexpr std::int32_t kDropControl = 190;
constexpr float kDoorZone = 1.0f;
// Variant 5's drop lists: the street points first, then the door point of each, in the same order.
constexpr std::size_t kStreetPoints = 5;
constexpr std::size_t kFirstDoorPoint = kStreetPoints;
constexpr std::size_t doorOf(std::size_t street) { return kFirstDoorPoint + street; }
constexpr std::size_t streetOf(std::size_t door) { return door - kFirstDoorPoint; }
const Colour kMarkerColour{255, 178, 0, 50};

// The objective while the player is in no sale vehicle, by variant.
constexpr std::uint32_t kReboardObjectives[sell::kVariantCount] = {0xA40DEA6Du, 0x16CF947Du, 0x210441EEu, 0x865D3663u,
                                                                   0x865D3663u, 0x7548A149u, 0x927847C2u};
constexpr std::uint32_t kReboardCrateObjective = 0xF0789D8Eu;

// What the steps of one frame of the drive share, looked up once at its start: the mission's
// record and lists, the sale's own globals, the script's runtime and the variant.
struct Drive {
    MissionRecord& m;
    SaleRun& sale;
    ScriptRuntime& rt;
    std::int32_t variant;

    std::int32_t& vehicle(std::int32_t n) const { return kSaleVehicles.slot(n).in(m); }
    DropList& dropList(std::int32_t n) const { return kDropLists.slot(n).in(m); }
    std::int32_t vehicleCount() const { return sale.vehicleCount; }
    bool radiusVariant() const { return variant <= sell::kChain; }
    bool chainRunning() const { return variant == sell::kChain && sale.chainNext.has_value(); }
    bool doorPointActive() const { return variant == sell::kDoorToDoor && sale.doorPoint.has_value(); }
};

// The game text of the label with the goods put in at its "~a~", kept in `slot` once composed (the
// label's name is only looked up then).
const std::string& withGoods(std::string& slot, const std::string& (*labelName)()) {
    if (slot.empty()) {
        slot =
            replacePlaceholder(gameText(labelName()), "~a~", literalReplacement(gameText(sell::goodsLabel())), false);
    }
    return slot;
}

void removeBlips(std::vector<std::int32_t>& blips) {
    // Each handle is zeroed as it goes: after a fault part way, the clean-up removes only the rest.
    for (std::int32_t& blip : blips) {
        removeBlip(blip);
        blip = 0;
    }
    blips.clear();
}

// The blip in the slot, where the list holds one there.
template <class Slot>
void removeBlipAt(MissionRecord& m, Slot slot) {
    if (!slot.heldIn(m)) return;
    removeBlip(slot.in(m));
    slot.in(m) = 0;
}

// A countdown's text changes once a second: the clock shows whole seconds, cut toward zero.
std::int64_t clockSecond(std::int32_t ms) { return ms / 1000; }

// The rows' texts are written only when the number they show changes, into a buffer on the stack
// and from there into the rows' own strings, which keep their room from one text to the next.
void updateRows(const Drive& d) {
    SaleRun::RowNumbers& shown = d.sale.rowNumbers;
    char text[kClockTextSize];
    const std::int32_t left = sell::kSaleTimeMs - elapsed(namedTimer(kSaleTimerId));
    if (clockSecond(left) != shown.timeSecond) {
        shown.timeSecond = clockSecond(left);
        setRowValue(d.sale.timeRow, std::string_view(text, formatClockInto(text, left)));
    }
    const std::int32_t drops = d.sale.dropsMade;
    const std::int32_t total = sell::totalDrops(d.variant, d.vehicleCount());
    if (drops != shown.drops || total != shown.total) {
        shown.drops = drops;
        shown.total = total;
        // A sign and ten digits at most for each number.
        char* at = std::to_chars(text, text + 11, drops).ptr;
        *at++ = '/';
        at = std::to_chars(at, at + 11, total).ptr;
        setRowValue(d.sale.countRow, std::string_view(text, static_cast<std::size_t>(at - text)));
    }
    if (d.chainRunning()) {
        const std::int32_t bonus = d.sale.chainBonus;
        if (bonus != shown.bonus) {
            shown.bonus = bonus;
            // Appended rather than prefixed: GCC 12 reports a false overlap in "$" + std::string&&.
            std::string bonusText = "$";
            bonusText += formatThousands(bonus, false);
            setRowValue(d.sale.bonusRow, bonusText);
        }
        const std::int32_t windowLeft = d.sale.chainWindowMs - elapsed(d.rt.stateTimer);
        if (clockSecond(windowLeft) != shown.windowSecond) {
            shown.windowSecond = clockSecond(windowLeft);
            setRowValue(d.sale.bonusTimeRow, std::string_view(text, formatClockInto(text, windowLeft)));
        }
    }
}

void showChainRows(const Drive& d) {
    clearRows();
    appendRow(d.sale.timeRow);
    appendRow(d.sale.bonusRow);
    appendRow(d.sale.bonusTimeRow);
    appendRow(d.sale.countRow);
}

// Releases a sale vehicle the sale is done with; the release clears the handle.
void releaseSaleVehicle(std::int32_t& vehicle) {
    invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &vehicle);
    vehicle = 0;
}

// -1 when the player is in none; sets `anyLeft` when a sale vehicle is still in play. A wrecked
// vehicle is handed back to the game and drops out with its remaining points.
std::int32_t findPlayersSaleVehicle(const Drive& d, bool& anyLeft) {
    anyLeft = false;
    const int ped = d.rt.playerPed;
    const std::int32_t count = d.vehicleCount();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t& vehicle = d.vehicle(i);
        if (vehicle == 0) continue;
        anyLeft = true;
        if (invoke<bool>(native::IS_PED_IN_VEHICLE, ped, vehicle, false)) return i;
        if (isCargoVehicleWrecked(vehicle)) {
            releaseSaleVehicle(vehicle);
            ++d.sale.wreckedVehicles;
        }
    }
    return -1;
}

void runOutOfVehicle(const Drive& d) {
    MissionRecord& m = d.m;
    if (d.sale.currentVehicle != SaleRun::kInNoVehicle) {
        d.sale.currentVehicle = SaleRun::kInNoVehicle;
        removeBlips(m.missionBlips);
        if (d.radiusVariant()) removeBlips(m.dropBlips);
        if (d.chainRunning()) {
            // Leaving during a chain takes its drops back.
            d.sale.dropsMade -= d.sale.chainDrops;
            d.sale.chainNext.reset();
            d.sale.chainDrops = 0;
            showTimeAndCountRows();
        }
        const std::int32_t sprite = sell::variantTraits(d.variant).blipSprite;
        for (std::int32_t i = 0; i < d.vehicleCount(); ++i) {
            const std::int32_t vehicle = d.vehicle(i);
            if (vehicle == 0) {
                m.missionBlips.push_back(0);
                continue;
            }
            MapBlip::onEntity(vehicle).appendTo(m.missionBlips).sprite(sprite).colour(3);
        }
    } else {
        // A vehicle handed back since loses its blip.
        for (std::size_t i = 0; i < m.missionBlips.size() && i < m.missionVehicles.size(); ++i) {
            const BlipSlot blip = kGuideBlips.slot(i);
            if (kSaleVehicles.slot(i).in(m) == 0 && blip.in(m) != 0) removeBlipAt(m, blip);
        }
    }
    std::uint32_t objective = kReboardObjectives[d.variant];
    if (d.variant == sell::kSingleRun && d.sale.carriesCrate) objective = kReboardCrateObjective;
    showSubtitleLabel(objective);
}

// Variant 4: two attacker vehicles set off whenever none is after the player.
void sendAttackers(const Drive& d) {
    MissionEntityManager& entities = d.m.entities;
    entities.useOwnRangesThisFrame();
    if (!invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, d.rt.playerPed, false)) return;
    if (entities.countActiveAttackerVehicles() != 0 || elapsed(d.rt.stateTimer) <= 6000) return;
    startTimer(d.rt.stateTimer);
    for (int n = 0; n < 2; ++n) sendAttackerVehicle(kAttackerPedModel, 1, kAttackerVehicleModel);
}

// A new sale vehicle under the player: the blips of its remaining points.
void showDropBlips(const Drive& d, std::int32_t current) {
    MissionRecord& m = d.m;
    d.sale.currentVehicle = current;
    removeBlips(m.missionBlips);
    removeBlips(m.dropBlips);
    for (const std::optional<Vector3>& point : d.dropList(current)) {
        if (sell::isServed(point)) {
            m.missionBlips.push_back(0);
            m.dropBlips.push_back(0);
            continue;
        }
        // A point without its blip reads as one served: the sale cannot go on without it.
        MapBlip blip = MapBlip::atPoint(*point).appendTo(m.missionBlips).required("a drop's blip");
        if (d.variant == sell::kSingleRun || d.variant == sell::kParkedSwap) blip.route(true);
        if (d.radiusVariant()) MapBlip::area(*point, 50.0f).appendTo(m.dropBlips).colour(5).alpha(64);
    }
    // The blips are new and none has a route yet: in the runs routed to the nearest point, that
    // point gets one in the next step, even when it is the one that had it before.
    if (d.variant == sell::kRearDoor || d.variant == sell::kDoorToDoor) d.sale.routedBlip = -1;
    if (d.variant == sell::kDoorToDoor) {
        // The door points stay hidden until their street point is reached.
        for (std::size_t k = kFirstDoorPoint; k < m.missionBlips.size(); ++k) {
            const std::int32_t blip = kGuideBlips.slot(k).in(m);
            if (blip != 0) MapBlip(blip).display(0);
        }
    }
    if (d.variant == sell::kChain) {
        // The chain's first point leads; the one after it is small, the rest are hidden.
        for (std::size_t k = 1; k < m.missionBlips.size(); ++k) {
            const std::int32_t blip = kGuideBlips.slot(k).in(m);
            if (blip == 0) continue;  // a served point has no blip
            MapBlip(blip).scale(0.5f);
            if (k >= 2) {
                MapBlip(blip).display(0);
                const std::int32_t area = kAreaBlips.slot(k).orEmptyIn(m);
                if (area != 0) MapBlip(area).display(0);
            }
        }
    }
}

// Variant 5: reaching a street point leaves only its door point on the map.
void findDoorPoint(const Drive& d, std::int32_t current, sell::NearestPoint& nearest) {
    MissionRecord& m = d.m;
    const DropList& points = d.dropList(current);
    const std::size_t count = std::min({kStreetPoints, m.missionBlips.size(), points.size()});
    for (std::size_t k = 0; k < count; ++k) {
        // A point with its blip is one not served.
        if (kGuideBlips.slot(k).in(m) == 0 || !points[k]) continue;
        drawMarker(*points[k], 5.0f, 5.0f, kMarkerColour);
        const float distance = distanceTo(*points[k], d.rt.playerPosition);
        nearest.offer(k, distance);
        if (distance >= 5.0f) continue;
        for (const std::int32_t blip : m.missionBlips) {
            if (blip == 0) continue;  // a served point has no blip
            MapBlip(blip).display(0).route(false);
        }
        d.sale.doorPoint = doorOf(k);
        d.sale.doorVehicle = current;
        const std::int32_t door = kGuideBlips.slot(doorOf(k)).in(m);
        if (door != 0) MapBlip(door).display(2);
    }
}

// Variants 0 and 1: the package set down where the player stands.
void dropPackage(const Drive& d) {
    MissionRecord& m = d.m;
    ModelHold hold(kPackageModel);
    // The package only shows the drop: one whose model never loaded, or that the game would not
    // make, is left out and the drop counts all the same.
    if (!loadModel(kPackageModel)) {
        hold.release();
        return;
    }
    const Vector3 at = d.rt.playerPosition;
    // The game hands back the package's object: it is the portable pickup, with no other handle.
    std::int32_t& kept = m.missionObjects.emplace_back();
    kept = invoke<int>(native::CREATE_PORTABLE_PICKUP, kPackagePickupKind, at.x, at.y, at.z - 1.2f, 0, kPackageModel);
    const int package = kept;
    m.droppedPackages.push_back(package);
    hold.release();
    if (package == 0) return;
    invoke(native::SET_ENTITY_INVINCIBLE, package, true);
    invoke(native::SET_OBJECT_FORCE_VEHICLES_TO_AVOID, package, true);
    invoke(native::SET_ACTIVATE_OBJECT_PHYSICS_AS_SOON_AS_IT_IS_UNFROZEN, package, true);
    invoke(native::ACTIVATE_PHYSICS, package);
    invoke(native::SET_ENTITY_VELOCITY, package, 0.0f, 0.0f, -0.2f);
    invoke(native::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, package, true, false);
    invoke(native::SET_ENTITY_LOD_DIST, package, 1200);
    invoke(native::SET_PORTABLE_PICKUP_PERSIST, package, true);
}

bool dropAllowed(const Drive& d, std::size_t k) {
    switch (d.variant) {
        case sell::kSingleRun:
        case sell::kParkedSwap:
            return true;
        case sell::kChain: {
            const std::optional<std::int32_t> next = d.sale.chainNext;
            return next ? static_cast<std::int32_t>(k) == *next : k == 0;
        }
        case sell::kDoorToDoor:
            showHelp(withGoods(d.sale.doorHelpText, sell::doorHelpLabel));
            return invoke<bool>(native::IS_CONTROL_PRESSED, 0, kDropControl);
        default:
            showHelp(withGoods(d.sale.dropHelpText, sell::dropHelpLabel));
            return invoke<bool>(native::IS_CONTROL_PRESSED, 0, kDropControl);
    }
}

void advanceChain(const Drive& d, std::size_t k) {
    MissionRecord& m = d.m;
    if (!d.sale.chainNext) showChainRows(d);
    // The next point of the chain leads now, and the one after it shows.
    const std::int32_t next = kGuideBlips.slot(k + 1).orEmptyIn(m);
    if (next != 0) {
        MapBlip(next).scale(1.0f);
        const std::int32_t after = kGuideBlips.slot(k + 2).orEmptyIn(m);
        if (after != 0) {
            MapBlip(after).display(2);
            const std::int32_t area = kAreaBlips.slot(k + 2).orEmptyIn(m);
            if (area != 0) MapBlip(area).display(2);
        }
    }
    d.sale.chainNext = static_cast<std::int32_t>(k + 1);
    d.sale.chainDrops += 1;
    startTimer(d.rt.stateTimer);
}

// The vehicle's last point is served: its blips go, the vehicle is handed back to the game.
void finishVehicle(const Drive& d, std::int32_t current) {
    MissionRecord& m = d.m;
    removeBlips(m.missionBlips);
    if (d.radiusVariant()) removeBlips(m.dropBlips);
    if (d.variant == sell::kChain) {
        // A completed chain keeps its drops: it is over, so leaving the vehicle takes none back.
        d.sale.chainNext.reset();
        d.sale.chainDrops = 0;
        showTimeAndCountRows();
    }
    std::int32_t& vehicle = d.vehicle(current);
    if (sell::variantTraits(d.variant).leavesVehicleAtLastDrop) leaveVehicle(d.rt.playerPed, vehicle);
    releaseSaleVehicle(vehicle);
    startTimedHelp();
}

// One drop at point k of the current vehicle's list. True when the vehicle is done.
bool makeDrop(const Drive& d, std::int32_t current, std::size_t k) {
    MissionRecord& m = d.m;
    DropList& points = d.dropList(current);
    const std::int32_t vehicle = d.vehicle(current);
    switch (d.variant) {
        case sell::kChain:
            advanceChain(d, k);
            break;
        case sell::kFlareDrop:
        case sell::kFlareParked:
            dropPackage(d);
            break;
        case sell::kRearDoor:
            invoke(native::SET_VEHICLE_DOOR_OPEN, vehicle, 5, false, false);
            d.sale.doorOpen = true;
            startTimer(d.rt.stateTimer);
            break;
        default:
            break;
    }
    removeBlipAt(m, kGuideBlips.slot(k));
    if (d.variant == sell::kDoorToDoor) {
        const std::size_t street = streetOf(*d.sale.doorPoint);
        removeBlipAt(m, kGuideBlips.slot(street));
        points[street].reset();
        d.sale.doorPoint.reset();
    }
    if (d.radiusVariant()) {
        invoke(native::PLAY_SOUND_FRONTEND, -1, sell::dropSoundName().c_str(), sell::dropSoundSet().c_str(), false);
        removeBlipAt(m, kAreaBlips.slot(k));
    }
    if (d.variant != sell::kChain) points[k].reset();
    d.sale.dropsMade += 1;

    bool anyLeft = false;
    for (const std::int32_t blip : m.missionBlips) anyLeft = anyLeft || blip != 0;
    if (!anyLeft) {
        finishVehicle(d, current);
        return true;
    }
    if (d.variant == sell::kDoorToDoor) {
        for (const std::int32_t blip : m.missionBlips) {
            if (blip != 0) MapBlip(blip).display(2);
        }
    }
    return false;
}

// The route follows the nearest point measured this frame.
void routeToNearest(const Drive& d, const sell::NearestPoint& nearestPoint) {
    MissionRecord& m = d.m;
    const std::int32_t nearest = nearestPoint.index;
    std::int32_t& routed = d.sale.routedBlip;
    if (nearest == -1 || nearest == routed) return;
    const auto blipAt = [&m](std::int32_t k) { return k >= 0 ? kGuideBlips.slot(k).orEmptyIn(m) : 0; };
    if (blipAt(routed) != 0) MapBlip(blipAt(routed)).route(false);
    if (blipAt(nearest) != 0) MapBlip(blipAt(nearest)).route(true);
    routed = nearest;
}

// Variant 5 on foot at its door point: only that point is measured, with the door's zone. True
// when its drop was the vehicle's last.
bool runDoorPoint(const Drive& d, std::int32_t current) {
    MissionRecord& m = d.m;
    const std::size_t k = *d.sale.doorPoint;
    const DropList& points = d.dropList(current);
    if (k >= points.size() || k >= m.missionBlips.size() || kGuideBlips.slot(k).in(m) == 0 || !points[k]) return false;
    const float distance = distanceTo(*points[k], d.rt.playerPosition);
    drawMarker(*points[k], kDoorZone, kDoorZone, kMarkerColour);
    return distance < kDoorZone && dropAllowed(d, k) && makeDrop(d, current, k);
}

void runInVehicle(const Drive& d, std::int32_t current) {
    MissionRecord& m = d.m;
    if (d.variant == sell::kSingleRun) sendAttackers(d);
    if (d.doorPointActive()) {
        showSubtitleLabel(kDoorObjective);
    } else {
        showSubtitle(withGoods(d.sale.deliverText, sell::deliverLabel));
    }
    if (current != d.sale.currentVehicle) showDropBlips(d, current);

    // The nearest point measured this frame, for the runs routed to it.
    sell::NearestPoint nearest;
    if (d.variant == sell::kDoorToDoor) {
        if (!d.doorPointActive()) findDoorPoint(d, current, nearest);
        if (d.doorPointActive() && runDoorPoint(d, current)) return;
        if (!d.doorPointActive()) routeToNearest(d, nearest);
        return;
    }

    const DropList& points = d.dropList(current);
    const sell::VariantTraits& traits = sell::variantTraits(d.variant);
    const Vector3& player = d.rt.playerPosition;
    // A drop leaves the lists' lengths as they are; the one that ends the vehicle ends the loop.
    const std::size_t count = std::min(points.size(), m.missionBlips.size());
    for (std::size_t k = 0; k < count; ++k) {
        // A point with its blip is one not served.
        if (kGuideBlips.slot(k).in(m) == 0 || !points[k]) continue;
        const float distance = distanceTo(*points[k], player);
        nearest.offer(k, distance);
        if (traits.markerSize > 0.0f) drawMarker(*points[k], traits.markerSize, traits.markerSize, kMarkerColour);
        if (distance >= traits.dropZone || !dropAllowed(d, k)) continue;
        if (makeDrop(d, current, k)) return;
    }
    if (d.variant == sell::kRearDoor) routeToNearest(d, nearest);
}

// No sale vehicle is left: the business is paid in proportion to the drops made. The payout is
// all or nothing: the player's cash is paid first, and only once it is paid are the product, the
// earnings and the sale counters booked, in plain arithmetic that cannot fail. A fault while the
// cash is read or written (a native that throws) thus books nothing: the product stays to be
// sold again and the fault ends the sale as any other fault does. A cash the game does not answer
// for is such a fault: the payout is never added to a value that was not read.
void bookSale(const Drive& d) {
    d.m.entities.clear();
    const std::int32_t area = missionSelection().sellAreaFlag;
    BusinessState& b = business();
    const sell::SaleOutcome outcome =
        sell::saleOutcome(b.saleValue(area), d.variant, d.sale.dropsMade, d.vehicleCount());
    // The log line's figures are made before anything is paid, so nothing that may fail comes
    // between the payment and the booking.
    char result[160];
    const std::string earned = formatThousands(outcome.sold ? sell::saturatingAdd(0, outcome.value) : 0, false);
    const int n = std::snprintf(result, sizeof result, "%s: %d of %d drops, $%s earned",
                                outcome.fullSuccess ? "sold"
                                : outcome.sold      ? "partly sold"
                                                    : "nothing sold",
                                d.sale.dropsMade, sell::totalDrops(d.variant, d.vehicleCount()), earned.c_str());
    // Why drops were left: the cargo lost with the vehicles wrecked.
    const std::int32_t wrecked = d.sale.wreckedVehicles;
    if (wrecked > 0 && n > 0 && static_cast<std::size_t>(n) < sizeof result) {
        std::snprintf(result + n, sizeof result - n, "; cargo lost: %d sale vehicle%s wrecked", wrecked,
                      wrecked == 1 ? "" : "s");
    }
    if (outcome.sold) {
        const std::optional<std::int32_t> cash = readCash();
        if (!cash) throw std::runtime_error("the player's cash could not be read for the payout");
        setCash(sell::saturatingAdd(*cash, outcome.value));
    }
    d.sale.sellFullSuccess = outcome.fullSuccess;
    sell::recordSale(b, area, outcome);
    logRunningMissionEnd(result);
    saveBusiness();
    stopMissionMusic();
    cleanupMission();
    d.rt.scriptState = sale_state::kResultArm;
}

}  // namespace

void runSellDriving() {
    SaleRun& sale = sellMission();
    const Drive d{mission(), sale, runtime(), sale.sellVariant};
    stopClashingGameScripts();
    updateRows(d);
    bool anyLeft = false;
    std::int32_t current = findPlayersSaleVehicle(d, anyLeft);
    if (!anyLeft) {
        bookSale(d);
        return;
    }
    if (d.variant == sell::kRearDoor && d.sale.doorOpen && elapsed(d.rt.stateTimer) > 1000) {
        d.sale.doorOpen = false;
        if (current != -1) {
            invoke(native::SET_VEHICLE_DOOR_SHUT, d.vehicle(current), 5, false);
        }
    }
    // On foot to a door, the vehicle the door point was chosen from stays the current one; once
    // that vehicle is wrecked and handed back, its door goes with its other points.
    if (d.doorPointActive()) {
        if (d.vehicle(d.sale.doorVehicle) != 0) {
            current = d.sale.doorVehicle;
        } else {
            d.sale.doorPoint.reset();
        }
    }
    if (current == -1) {
        runOutOfVehicle(d);
        return;
    }
    runInVehicle(d, current);
}

std::int32_t saleDropsLeft() {
    ScriptRuntime& rt = runtime();
    if (rt.scriptState != sale_state::kDriving) return 0;
    SaleRun& sale = sellMission();
    const Drive d{mission(), sale, rt, sale.sellVariant};
    std::int32_t left = 0;
    for (std::size_t k = 0; k < d.m.missionVehicles.size() && k < d.m.dropPointLists.size(); ++k) {
        if (d.m.missionVehicles[k] == 0) continue;
        const DropList& points = d.m.dropPointLists[k];
        const std::size_t counted = d.variant == sell::kDoorToDoor ? kStreetPoints : points.size();
        for (std::size_t p = 0; p < counted && p < points.size(); ++p) left += sell::isServed(points[p]) ? 0 : 1;
        if (d.chainRunning() && sale.currentVehicle == static_cast<std::int32_t>(k)) left -= sale.chainDrops;
    }
    return left;
}

}  // namespace bm
