// The guarded carrier: a crew of armed guards at one of three sites, one of them carrying the
// supplies unmarked; its death drops the package, which the player carries to the premises door
// on foot while attacker vehicles come after a player who takes a vehicle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/mission_record.h"

namespace bm {

// The mission's states, ScriptState 38 to 44.
namespace guarded_carrier_state {
enum State : std::int32_t {
    kCall = 38,  // the opening: the contact's call, the briefing and the title card
    kTravel = kCall + kMissionOpeningStates,
    kFindCarrier,
    kCollect,
    kDeliver,
};
}  // namespace guarded_carrier_state

// The guard that carries the supplies, once the crew is spawned: its ped.
inline constexpr ValueSlot kGuardedCarrierPed{0};

struct CarrierSite {
    std::uint32_t nameLabel = 0;
    Vector3 point;        // blip and spawn distance
    Vector3 vehicleSpot;  // the parked vehicle
    Vector3 vehicleTurn;  // its third component is the parked vehicle's heading
    std::vector<Transform> guards;
};

// The three sites, in the order the site draw picks them.
const std::array<CarrierSite, 3>& carrierSites();

// What the mission remembers from frame to frame while it runs: the site drawn (its name for the
// objective, its point, the parked vehicle's spot).
struct GuardedCarrierRun {
    const CarrierSite* site = nullptr;
};

// States 38 to 44.
extern const MissionDefinition kGuardedCarrierMission;

}  // namespace bm
