#include "host/vehicle_condition.h"

#include "host/frame_answers.h"
#include "host/invoke.h"

namespace bm {

// Asked once a frame for the vehicle last asked about (the mission step and the delivery it
// hands on to ask of the same one).
bool isCargoVehicleWrecked(std::int32_t vehicle) {
    FrameAnswers& a = answersThisFrame();
    if (!a.wreckKnown || a.wreckVehicle != vehicle) {
        a.wrecked = invoke<float>(native::GET_VEHICLE_ENGINE_HEALTH, vehicle) < 1.0f ||
                    invoke<bool>(native::IS_ENTITY_DEAD, vehicle, false);
        a.wreckVehicle = vehicle;
        a.wreckKnown = true;
    }
    return a.wrecked;
}

void forgetVehicleCondition() { answersThisFrame().wreckKnown = false; }

}  // namespace bm
