// What the game keeps about the player and other peds beyond their entity: wanted level and its
// maximum, weapon in hand and weapon switching, forced motion state, simulated walking input,
// and entity visibility.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "world.h"

namespace sim {

constexpr std::uint32_t kWeaponUnarmed = 0xA2719263u;
constexpr std::uint32_t kWeaponPistol = 0x1B06D571u;

struct Walk {
    bool active = false;
    std::int32_t untilMs = 0;
    float speed = 0;  // metres per second along the ped's heading
};

struct StandGuard {
    Vec3 position;
    float heading = 0;
    std::string scenario;
};

struct PedState {
    int wantedLevel = 0;
    int pendingWantedLevel = 0;
    int maxWantedLevel = 5;
    std::map<int, std::uint32_t> weaponInHand;  // ped -> weapon; the player starts with a pistol
    std::map<int, bool> canSwitchWeapons;       // ped -> allowed (default true)
    std::map<int, std::uint32_t> motionState;   // ped -> last forced motion state
    Walk playerWalk;
    std::set<int> hidden;  // entities made invisible
    int clearTasksCalls = 0;
    std::map<int, std::map<int, bool>> configFlags;                  // ped -> flag -> value
    std::map<int, std::map<std::uint64_t, std::uint64_t>> settings;  // ped -> setting native -> value slot
    std::map<int, StandGuard> standGuard;                            // ped -> its standing-guard order
};

PedState& pedState();
void resetPedState();

std::uint32_t weaponInHand(int ped);
bool canSwitchWeapons(int ped);
bool entityVisible(int entity);

// Metres a walking ped covers per second of simulated input at amount 1.
constexpr float kWalkSpeed = 1.4f;

}  // namespace sim
