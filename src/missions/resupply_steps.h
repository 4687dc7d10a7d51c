// Small game steps the resupply missions share: the cargo-vehicle delivery and raising the player's
// wanted level to a floor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_record.h"

namespace bm {

// One frame of driving the cargo vehicle home; `inCargoVehicle` is the mission's own memory of
// whether the player sat in it in the last frame; `book` runs once the screen is dark on arrival.
void runResupplyCargoDelivery(BlipSlot vehicleBlip, BlipSlot warehouseBlip, bool& inCargoVehicle, void (*book)());

// The level the player's wanted level is forced to: `raised` when the current level is at most
// `atMost`, otherwise -1 (it stays as it is).
std::int32_t forcedWantedLevel(std::int32_t current, std::int32_t atMost, std::int32_t raised);

std::int32_t playerWantedLevel();
// Sets the player's wanted level and applies it at once.
void setWantedLevelNow(std::int32_t level);

}  // namespace bm
