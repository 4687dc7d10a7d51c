/*
 * Splits a vehicle exit into two steps joined by one shared slot: the first fills it, and the
 * second must keep being called to finish the exit.
 */
#include "host/leave_vehicle.h"

#include "host/invoke.h"
#include "host/player_control.h"

namespace bm {

void leaveVehicle(int ped, int vehicle) {
    setPlayerControl(false);
    invoke(native::CLEAR_PED_TASKS, ped);
    invoke(native::TASK_LEAVE_VEHICLE, ped, vehicle, 64);
    LeaveVehicleSlot& slot = leaveVehicleSlot();
    slot.leavingVehicle = vehicle;
    startTimer(slot.leaveTimer);
}

void updateLeaveVehicle() {
    LeaveVehicleSlot& slot = leaveVehicleSlot();
    if (slot.leavingVehicle == -1) return;
    if (elapsed(slot.leaveTimer) <= 1000) return;
    invoke(native::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED, slot.leavingVehicle, 0, 2);
    invoke(native::SET_VEHICLE_INDIVIDUAL_DOORS_LOCKED, slot.leavingVehicle, 1, 2);
    setPlayerControl(true);
    // Without this reset, each later call would lock doors 0 and 1 and hand control back again.
    slot.leavingVehicle = -1;
}

}  // namespace bm
