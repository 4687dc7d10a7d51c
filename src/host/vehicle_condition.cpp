/*
 * Judges a vehicle by engine health first, asking whether it is dead when that passes.
 */
#include "host/vehicle_condition.h"

#include "host/invoke.h"

namespace bm {

bool isCargoVehicleWrecked(std::int32_t vehicle) {
    return invoke<float>(native::GET_VEHICLE_ENGINE_HEALTH, vehicle) < 1.0f ||
           invoke<bool>(native::IS_ENTITY_DEAD, vehicle, false);
}

}  // namespace bm
