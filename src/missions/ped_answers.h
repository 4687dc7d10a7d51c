// What the game answers about a managed ped in one update, each question asked at most once in
// it (the record keeps the answer with the update's number), and the few orders every part of the
// manager gives a ped. Included by the entity manager's own sources only.
#pragma once

#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/timer.h"
#include "missions/mission_entity_manager.h"

namespace bm {
namespace managed_ped {

inline Vector3 positionOf(int entity) { return Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, entity, true)); }
inline int vehicleOf(int ped) { return invoke<int>(native::GET_VEHICLE_PED_IS_IN, ped, false); }

// The handle is passed through a copy: the record keeps it, so others can still see the body.
inline void releasePed(int ped) { invoke(native::SET_PED_AS_NO_LONGER_NEEDED, &ped); }

inline void orderAttack(int ped, int target) {
    invoke(native::TASK_COMBAT_PED, ped, target, 0, 16);
    invoke(native::SET_PED_HIGHLY_PERCEPTIVE, ped, true);
}

}  // namespace managed_ped

inline std::int32_t MissionEntityManager::Frame::count() {
    if (!frameCountKnown) {
        frameCount = invoke<int>(native::GET_FRAME_COUNT);
        frameCountKnown = true;
    }
    return frameCount;
}

inline std::int32_t MissionEntityManager::Frame::now() {
    if (!timerKnown) {
        timer = gameTimer();
        timerKnown = true;
    }
    return timer;
}

[[gnu::always_inline]] inline bool MissionEntityManager::existsNow(ManagedPed& p) {
    if (p.existsIn != frame.number) {
        p.existsNow = invoke<bool>(native::DOES_ENTITY_EXIST, p.ped);
        p.existsIn = frame.number;
    }
    return p.existsNow;
}

// The vehicle the ped sits in, asked once in this update (nothing in the update seats a ped).
inline int MissionEntityManager::vehicleNow(ManagedPed& p) {
    if (p.vehicleIn != frame.number) {
        p.vehicleNow = managed_ped::vehicleOf(p.ped);
        p.vehicleIn = frame.number;
    }
    return p.vehicleNow;
}

// Dead or hurt beyond fighting in this update: what a guard that sees it takes for a body.
[[gnu::always_inline]] inline bool MissionEntityManager::injured(ManagedPed& p) {
    if (p.injuredIn != frame.number) {
        p.injuredIn = frame.number;
        p.injuredNow = existsNow(p) && invoke<bool>(native::IS_PED_INJURED, p.ped);
    }
    return p.injuredNow;
}

// Whether the ped lives in this update, each question asked once and only while the answer is
// open: a gone handle is asked nothing more (the game would misread it), and a ped that is not
// injured has health left.
[[gnu::always_inline]] inline bool MissionEntityManager::living(ManagedPed& p) {
    if (p.aliveIn != frame.number) {
        p.aliveIn = frame.number;
        p.livingNow = existsNow(p) && (!injured(p) || invoke<int>(native::GET_ENTITY_HEALTH, p.ped) > 0);
    }
    return p.livingNow;
}

// Asks where the ped stands (and works out its distance from the player), whatever is known.
[[gnu::always_inline]] inline void MissionEntityManager::askPosition(ManagedPed& p) {
    const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, p.ped, true);
    // Field by field: the record is written straight from the answer, not through a copy.
    p.positionNow.x = at.x;
    p.positionNow.y = at.y;
    p.positionNow.z = at.z;
    p.distanceNow = distance(frame.playerAt.x, frame.playerAt.y, frame.playerAt.z, at.x, at.y, at.z);
    p.positionIn = frame.number;
}

// The ped's position in this update (and its distance from the player), read once.
[[gnu::always_inline]] inline const GameVector& MissionEntityManager::positionNow(ManagedPed& p) {
    if (p.positionIn != frame.number) askPosition(p);
    return p.positionNow;
}

inline void MissionEntityManager::markReleased(ManagedPed& p) {
    p.released = true;
    p.releasedIn = frame.number;
}

}  // namespace bm
