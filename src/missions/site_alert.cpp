// Each frame of a hostile site: peds left too far behind are let go, the attacker vehicles and
// every ped's blip are brought up to date, and the guards look for the player and for bodies; one
// that noticed something alerts the whole site once its reaction delay has run out.
#include "host/frame_answers.h"
#include "missions/enemy_blips.h"
#include "missions/mission_entity_manager.h"
#include "missions/ped_answers.h"

namespace bm {
namespace {

using managed_ped::orderAttack;
using managed_ped::releasePed;

constexpr float kFarCleanupRange = 2500.0f;
constexpr std::int32_t kSightTrace = 287;

}  // namespace

void MissionEntityManager::alertSite() {
    alerted = true;
    for (const ManagedPed& p : peds) {
        if (p.vehicleGroup == -1 && !p.released) orderAttack(p.ped, frame.player);
    }
    for (AttackerVehicle& g : attackerVehicles) {
        if (!g.finished) startPursuit(g, frame.player);
    }
}

// Within the distance at which the ped can notice anyone, summed from this update's positions
// across the ground: whichever way the game measures, a target farther than this is out of its
// sight. A ped given no seeing range has an infinite reach and leaves every test to the game.
[[gnu::always_inline]] inline bool MissionEntityManager::withinReach(ManagedPed& p, const Vector3& at) {
    const GameVector& from = p.positionNow;
    const float dx = from.x - at.x, dy = from.y - at.y;
    return dx * dx + dy * dy <= p.reachSquared;
}

// True when the ped noticed the player (and was ordered to attack) or a body this frame. Only a
// ped still held is asked: the update's first loop placed it.
[[gnu::always_inline]] inline bool MissionEntityManager::perceive(ManagedPed& p) {
    const int player = frame.player;
    if (withinReach(p, frame.playerAt) &&
        invoke<bool>(native::IS_TARGET_PED_IN_PERCEPTION_AREA, p.ped, player, -1.0f, -1.0f, -1.0f, -1.0f) &&
        invoke<bool>(native::HAS_ENTITY_CLEAR_LOS_TO_ENTITY, p.ped, player, kSightTrace)) {
        alertReason = AlertReason::kSawPlayer;
        if (!attackOnSight) return false;
        invoke(native::TASK_COMBAT_PED, p.ped, player, 0, 16);
        return true;
    }
    // A body seen already in this mission keeps every ped reacting: seeing another changes nothing.
    if (!p.reactsToBodies || alertReason == AlertReason::kSawBody) return false;
    // The bodies of this frame, gathered for the first ped that looks (dead or injured is the same
    // for every ped that looks); a body left to the game is asked where it lies.
    if (frame.bodies == Frame::Bodies::kNone) return false;
    if (frame.bodies == Frame::Bodies::kUnknown) {
        bodies.clear();
        for (ManagedPed& other : peds) {
            if (!injured(other)) continue;
            const GameVector& at = positionNow(other);
            bodies.push_back(Body{other.index, other.ped, at.x, at.y});
        }
        frame.bodies = bodies.empty() ? Frame::Bodies::kNone : Frame::Bodies::kSome;
        if (bodies.empty()) return false;
    }
    // Only a body within the ped's reach is put to the game's sight test (the distance first: it
    // rules out most pairs).
    const GameVector& from = p.positionNow;
    const float reachSquared = p.reachSquared;
    for (const Body& body : bodies) {
        const float dx = from.x - body.x, dy = from.y - body.y;
        if (dx * dx + dy * dy > reachSquared || body.index == p.index) continue;
        if (invoke<bool>(native::IS_TARGET_PED_IN_PERCEPTION_AREA, p.ped, body.ped, -1.0f, -1.0f, -1.0f, -1.0f) &&
            invoke<bool>(native::HAS_ENTITY_CLEAR_LOS_TO_ENTITY, p.ped, body.ped, kSightTrace)) {
            alertReason = AlertReason::kSawBody;
            break;
        }
    }
    return false;
}

void MissionEntityManager::update() {
    if (!active) return;
    ++frame.number;
    if (frame.number == 0) ++frame.number;  // 0 marks "never asked"
    frame.frameCountKnown = false;
    frame.timerKnown = false;
    frame.bodies = Frame::Bodies::kUnknown;
    frame.player = playerPedThisFrame();
    frame.playerAt = playerPositionThisFrame();

    // Every ped still held is placed once: the clean-up, its blip and the guards' sight of it
    // use that position. Nothing has asked it yet in this update.
    // Read once, and the loop made for each case: the loop's native calls hide the flag from the
    // compiler, and a fixed range is compared straight from the constant.
    const auto placeAndCleanUp = [this](auto rangeOf) {
        for (ManagedPed& p : peds) {
            if (p.released) continue;
            askPosition(p);
            if (p.keptAtAnyRange) continue;
            if (p.distanceNow > rangeOf(p)) {
                invoke(native::SET_ENTITY_COORDS, p.ped, 9999.0f, 9999.0f, 0.0f, true, false, false, false);
                p.positionIn = 0;  // moved: asked again where it stands
                releasePed(p.ped);
                // Marked released only once the game has let it go: a fault before leaves it held
                // for the clean-up.
                markReleased(p);
            }
        }
    };
    if (useOwnRanges)
        placeAndCleanUp([](const ManagedPed& p) { return p.cleanupRange; });
    else
        placeAndCleanUp([](const ManagedPed&) { return kFarCleanupRange; });
    useOwnRanges = false;

    for (AttackerVehicle& g : attackerVehicles) {
        if (!g.finished) updateAttackerVehicle(g);
    }

    // Neither changes within the loop: the alert ends the update, and perception is switched off
    // only after it.
    const bool calm = !alerted;
    const bool perceiving = perceptionEnabled;
    const int player = frame.player;
    for (ManagedPed& p : peds) {
        if (!p.active) continue;
        bool held = !p.released;
        if (held) {
            const bool livingNow = living(p);
            if (!livingNow) {
                if (p.existsNow) releasePed(p.ped);
                markReleased(p);
                held = false;
            }
            if (p.blip.active) updateActiveBlip(p, livingNow, true);
        } else if (p.releasedIn != frame.number) {
            // Released in an earlier frame: nothing more to do with it, except a blip still held up
            // by a shot, which fades out as any other and is then left alone.
            if (p.blip.active && p.blip.shooting) updateBlip(p);
            continue;
        } else {
            updateBlip(p);
        }
        // Once the site is hostile nobody reacts again: a second alert would restart every ped's
        // combat and every pursuit.
        if (!calm) continue;
        bool orderedToAttack = false;
        if (held && perceiving) orderedToAttack = perceive(p);
        const bool inCombat = invoke<bool>(native::IS_PED_IN_COMBAT, p.ped, player);
        if (!inCombat && !orderedToAttack && alertReason != AlertReason::kSawBody) continue;
        invoke(native::SET_PED_HIGHLY_PERCEPTIVE, p.ped, true);
        const std::int32_t now = frame.now();
        if (!p.suspicious) {
            p.suspicious = true;
            p.suspicionStart = now;
        } else if (now - p.suspicionStart > p.reactionDelay) {
            p.suspicious = false;
            // A guard killed before its delay ran out raises no alarm.
            if (living(p)) {
                if (alertReason == AlertReason::kNone) alertReason = AlertReason::kAfterDelay;
                alertSite();
                return;
            }
        }
    }
    if (alerted && perceptionEnabled) perceptionEnabled = false;
}

}  // namespace bm
