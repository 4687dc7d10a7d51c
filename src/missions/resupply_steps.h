// Small game steps the resupply missions share: styling a cargo or target blip, the hidden blip at
// the delivery point, and raising the player's wanted level to a floor.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

// A position in a constant table of a mission (Vector3 has virtual members, so it cannot be one).
struct TablePoint {
    float x = 0;
    float y = 0;
    float z = 0;
    Vector3 vector() const { return Vector3(x, y, z); }
};

// Sprite, colour and the name from a game text label, in that order.
void styleBlip(std::int32_t blip, std::int32_t sprite, std::int32_t colour, const char* nameLabel);

// A blip at the point, hidden (display 0), drawn at long distance once shown; the delivery
// point's blip that the cargo-vehicle delivery shows while the player sits in the cargo.
std::int32_t addHiddenDestinationBlip(const Vector3& point);

// The level the player's wanted level is forced to: `raised` when the current level is at most
// `atMost`, otherwise -1 (it stays as it is).
std::int32_t forcedWantedLevel(std::int32_t current, std::int32_t atMost, std::int32_t raised);

std::int32_t playerWantedLevel();
// Sets the player's wanted level and applies it at once.
void setWantedLevelNow(std::int32_t level);

}  // namespace bm
