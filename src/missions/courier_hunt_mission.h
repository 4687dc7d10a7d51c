// The courier-hunt resupply mission, ScriptState 25 to 31: three couriers drive about in identical
// vehicles; one of them, not shown which, carries the supplies. When it dies the others are let
// go, the package drops where it died, the police come, and the player carries the package on foot
// to the premises door.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/resupply_steps.h"

namespace bm {

// The mission's states, ScriptState 25 to 31.
namespace courier_hunt_state {
enum State : std::int32_t {
    kCall = 25,  // the opening: the contact's call, the briefing and the title card
    kHunt = kCall + kMissionOpeningStates,
    kDrop,
    kCollect,
    kDeliver,
};
}  // namespace courier_hunt_state

inline constexpr std::int32_t kCourierVariantCount = 3;
inline constexpr std::int32_t kCourierCount = 3;

struct CourierPlacement {
    Vector3 position;
    Vector3 rotation;  // only the heading (z) is used
};

struct CourierVariant {
    std::uint32_t pedModel = 0;
    std::int32_t pedType = 0;
    std::uint32_t nameLabel = 0;
    std::array<CourierPlacement, kCourierCount> placements;
};

// Variant 0 to 2.
const CourierVariant& courierVariant(std::int32_t variant);

// What the hunt remembers from frame to frame while it runs: the couriers drawn (their model,
// type and the label naming them) and which of them carries the supplies.
struct CourierHuntRun {
    const CourierVariant* variant = nullptr;
    std::int32_t carrier = 0;
};

// What the hunt sees of one courier in a frame: its blip entry (0 once dealt with) and the health
// of its ped.
struct CourierSighting {
    std::int32_t blip = 0;
    std::int32_t health = 0;
};
// The courier to handle this frame: the lowest index whose blip entry is set and whose health is
// 0 or less; -1 when none. At most one is handled per frame.
std::int32_t nextDeadCourier(std::span<const CourierSighting> couriers);

extern const MissionDefinition kCourierHuntMission;

}  // namespace bm
