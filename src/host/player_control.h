// The player's control, the HUD and radar, weapon switching.
#pragma once

namespace bm {

// Gives the player control (true) or takes it away (false), for each of the game's control flags.
void setPlayerControl(bool enable);
// Shows or hides HUD and radar together; asks first and changes nothing that is already so.
void setHudAndRadar(bool show);
// Allows or forbids weapon switching; forbidding first puts the player on the unarmed weapon.
void setWeaponSwitching(bool allow);

inline constexpr unsigned kUnarmedWeapon = 0xA2719263u;

}  // namespace bm
