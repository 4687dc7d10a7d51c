// The wanted-zone resupply mission, ScriptState 15 to 19: drive to one of five zones, keep a
// police wanted level inside it for a full minute, then take the supply vehicle that appears on a
// road nearby and drive it into the warehouse.
#pragma once

#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_definition.h"

namespace bm {

// The mission's states, ScriptState 15 to 19.
namespace wanted_zone_state {
enum State : std::int32_t {
    kCall = 15,  // the opening: the contact's call, the briefing and the title card
    kHoldZone = kCall + kMissionOpeningStates,
    kDeliver,
};
}  // namespace wanted_zone_state

inline constexpr std::int32_t kWantedZoneCount = 5;
inline constexpr float kWantedZoneRadius = 140.0f;
// The wanted level must be held for more than this, without a break, inside the zone.
inline constexpr std::int32_t kWantedHoldMs = 60000;

// What the mission remembers from frame to frame while it runs: the zone drawn, whether the player
// was inside it in the last frame and whether the minute of a held wanted level is running.
struct WantedZoneRun {
    Vector3 centre;
    bool inside = false;
    bool counting = false;
    bool inCargoVehicle = false;  // the player sat in the supply vehicle in the last frame
};

// The centre of zone 0 to 4.
Vector3 wantedZoneCentre(std::int32_t zone);
// True once the wanted level has been held long enough.
inline bool wantedHoldDone(std::int32_t heldMs) { return heldMs > kWantedHoldMs; }

extern const MissionDefinition kWantedZoneMission;

}  // namespace bm
