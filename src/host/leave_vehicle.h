// Making a ped leave a vehicle with the player's control taken away, and the follow-up a second
// later that locks the vehicle's doors and gives control back.
#pragma once

#include <cstdint>

#include "host/timer.h"

namespace bm {

struct LeaveVehicleSlot {
    std::int32_t leavingVehicle = -1;  // -1: nothing pending
    Timer leaveTimer;
};
extern LeaveVehicleSlot* const leaveVehicleSlotRecord;  // a view into the plug-in's state, read inline
inline LeaveVehicleSlot& leaveVehicleSlot() { return *leaveVehicleSlotRecord; }

// Takes control away, makes the ped leave the vehicle and arms the follow-up (a second call
// before the follow-up replaces the vehicle and restarts the timer).
void leaveVehicle(int ped, int vehicle);
// Every frame: more than 1000 ms after leaveVehicle, locks the doors and gives control back.
void updateLeaveVehicle();

}  // namespace bm
