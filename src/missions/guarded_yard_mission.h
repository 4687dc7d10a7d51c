// The guarded-yard resupply mission, ScriptState 20 to 24: drive to one of three yards; within
// 200 m the yard fills with the supply vehicle (rear doors open), three parked vehicles and eight
// armed guards; take the supply vehicle and drive it into the warehouse.
#pragma once

#include <array>
#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/resupply_steps.h"

namespace bm {

// The mission's states, ScriptState 20 to 24.
namespace guarded_yard_state {
enum State : std::int32_t {
    kCall = 20,  // the opening: the contact's call, the briefing and the title card
    kTravel = kCall + kMissionOpeningStates,
    kDeliver,
};
}  // namespace guarded_yard_state

inline constexpr std::int32_t kGuardedYardCount = 3;
inline constexpr std::int32_t kYardGuardCount = 8;
inline constexpr float kYardSpawnDistance = 200.0f;

struct GuardedYard {
    std::uint32_t nameLabel = 0;
    Vector3 yardPoint;                              // the blip and the distance test
    Vector3 spots[4];                               // the supply vehicle, then the three parked vehicles
    float spotHeadings[3] = {};                     // spots 1 to 3 (spot 4 faces the rotation's z)
    Vector3 rotation;                               // the tipped vehicle's rotation
    std::array<Transform, kYardGuardCount> guards;  // where each guard stands, its heading in the rotation's z
};

// Yard 0 to 2.
const GuardedYard& guardedYard(std::int32_t yard);

// What the guarded yard remembers between frames: the yard drawn at the briefing (its points, its
// name for the travel line and its guards are read from its table row) and whether the player sat
// in the supply vehicle in the last frame.
struct GuardedYardRun {
    const GuardedYard* yard = nullptr;
    bool inCargoVehicle = false;
};
// Whether the player at distance `d` from the yard point makes the yard fill up.
inline bool yardInReach(float d) { return d < kYardSpawnDistance; }

extern const MissionDefinition kGuardedYardMission;

}  // namespace bm
