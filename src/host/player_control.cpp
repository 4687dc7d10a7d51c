/*
 * Thin switches over game natives that keep no state here; the player id or ped is asked anew at
 * each call.
 */
#include "host/player_control.h"

#include "host/invoke.h"

namespace bm {

void setPlayerControl(bool enable) {
    for (const int flags : {32, 16, 0}) {
        invoke(native::SET_PLAYER_CONTROL, invoke<int>(native::PLAYER_ID), enable, flags);
    }
}

void setHudAndRadar(bool show) {
    // The radar is asked only when the HUD's answer does not settle it.
    const bool change = show ? (invoke<bool>(native::IS_HUD_HIDDEN) || invoke<bool>(native::IS_RADAR_HIDDEN))
                             : (!invoke<bool>(native::IS_HUD_HIDDEN) || !invoke<bool>(native::IS_RADAR_HIDDEN));
    // If only one of the two differs, both are still set, which brings them back in step.
    if (!change) return;
    invoke(native::DISPLAY_HUD, show);
    invoke(native::DISPLAY_RADAR, show);
}

void setWeaponSwitching(bool allow) {
    // Allowing later does not bring the earlier weapon back.
    if (!allow) invoke(native::SET_CURRENT_PED_WEAPON, invoke<int>(native::PLAYER_PED_ID), kUnarmedWeapon, false);
    invoke(native::SET_CAN_PED_SELECT_ALL_WEAPONS, invoke<int>(native::PLAYER_PED_ID), allow);
}

}  // namespace bm
