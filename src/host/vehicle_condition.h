// What the game says of one vehicle's condition.
#pragma once

#include <cstdint>

namespace bm {

// True when the vehicle is wrecked: engine health below 1.0, or the game reports it dead.
bool isCargoVehicleWrecked(std::int32_t vehicle);

}  // namespace bm
