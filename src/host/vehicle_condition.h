// What the game says of one vehicle's condition.
#pragma once

#include <cstdint>

namespace bm {

// True when the vehicle is wrecked: engine health below 1.0, or the game reports it dead.
// Asked of the game once a frame; a step that damages a vehicle itself forgets the answer.
bool isCargoVehicleWrecked(std::int32_t vehicle);
void forgetVehicleCondition();

}  // namespace bm
