// Small game steps the resupply missions share: the opening, the cargo-vehicle delivery and raising
// the player's wanted level to a floor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_record.h"

namespace bm {

// The opening states of a resupply mission, and the state that follows the title card.
struct ResupplyOpening {
    std::int32_t call = 0;
    std::int32_t briefing = 0;
    std::int32_t title = 0;
    std::int32_t afterTitle = 0;
};

// The opening states every resupply mission shares: the contact's call with `conversation`, the
// briefing with the mission's `ownSetUp` (may be null) and the resupply title card, the card.
// When the card is done, `afterTitle` runs (it moves on itself), or `states.afterTitle` follows
// when it is null.
void runResupplyOpening(std::int32_t current, const ResupplyOpening& states, std::int32_t conversation,
                        void (*ownSetUp)(), void (*afterTitle)());

// One frame of driving the cargo vehicle home, with the in-vehicle flag in `inVehicleFlag`; `book`
// runs once the screen is dark on arrival.
void runResupplyCargoDelivery(BlipSlot vehicleBlip, BlipSlot warehouseBlip, ValueSlot inVehicleFlag, void (*book)());

// The level the player's wanted level is forced to: `raised` when the current level is at most
// `atMost`, otherwise -1 (it stays as it is).
std::int32_t forcedWantedLevel(std::int32_t current, std::int32_t atMost, std::int32_t raised);

std::int32_t playerWantedLevel();
// Sets the player's wanted level and applies it at once.
void setWantedLevelNow(std::int32_t level);

}  // namespace bm
