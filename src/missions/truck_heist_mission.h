// The truck heist: a supply truck with its crate stands among two vehicles and armed guards at
// one of three lots; the player drives it home under attack, and the load it brings scales with
// the truck's health on arrival.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/mission_record.h"
#include "ui/widget_rows.h"

namespace bm {

// The mission's states, ScriptState 32 to 37.
namespace truck_heist_state {
enum State : std::int32_t {
    kCall = 32,  // the opening: the contact's call, the briefing and the title card
    kTravel = kCall + kMissionOpeningStates,
    kBoard,
    kDriveBack,
};
}  // namespace truck_heist_state

struct TruckLot {
    std::uint32_t nameLabel = 0;
    Vector3 point;                      // blip and spawn distance
    std::vector<Transform> placements;  // 0 the truck, 1 and 2 the other vehicles, then guards
};

// The vehicle beside the truck with its back door open (the truck is kCargoVehicle).
inline constexpr VehicleSlot kHeistOpenDoorVehicle{2};
// The crate fixed in the back of the truck.
inline constexpr ObjectSlot kHeistCrate{0};

// What the heist remembers from frame to frame while it runs: the lot drawn, the truck's health
// bar (in the draw list from boarding on), the truck's maximum health, asked once as the player
// boards (it never changes), and the attackers' waves of the drive home.
struct TruckHeistRun {
    const TruckLot* lot = nullptr;
    WidgetRow healthBar;
    std::int32_t maxHealth = 0;
    Timer lastWave;               // when the last wave was sent
    bool waveSent = false;        // a wave was sent since boarding
    bool inCargoVehicle = false;  // the player sat in the truck in the last frame
};

// The three lots, in the order the lot draw picks them.
const std::array<TruckLot, 3>& truckLots();

// The delivery share of a truck at `health` of `maxHealth`: 1.5 at full health; 0 for a truck
// without health.
float truckDeliveryShare(std::int32_t health, std::int32_t maxHealth);
// The supplies that share adds: 75 x health / (2 x maximum), floored; 0 for a truck without health.
// The share above is the float that the booking turns into exactly these.
std::int32_t truckDeliverySupplies(std::int32_t health, std::int32_t maxHealth);
// The guard model a draw of 0 or 1 gives.
std::uint32_t truckGuardModel(std::int32_t draw);

// States 32 to 37.
extern const MissionDefinition kTruckHeistMission;

}  // namespace bm
