// What the game keeps about hostile peds: relationship groups and the relationships between them,
// the group of each ped, what a ped perceives (answers a test or scenario sets), the weapons it
// was given, its combat attributes, whom it fights, when it shoots, and the tasks it was given.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct PedTask {
    std::uint64_t native = 0;  // the task native that gave it
    int target = 0;            // the ped or entity it is aimed at
    int frame = 0;
};

struct PedCombat {
    // Relationship groups by hash, with the name they were created with.
    std::map<std::uint32_t, std::string> groups;
    // (from group, to group) -> relationship (0 companion .. 5 hate).
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> relationships;
    std::map<int, std::uint32_t> pedGroup;

    // (ped, target): the target stands in the ped's perception area. Nothing does until set.
    std::set<std::pair<int, int>> perceives;
    // (entity, target): something stands between them. Every line of sight is clear until set.
    std::set<std::pair<int, int>> sightBlocked;

    std::map<int, std::set<int>> fighting;                // ped -> targets it is in combat with
    std::map<int, int> shootingUntilFrame;                // ped -> first frame in which it no longer shoots
    std::set<int> injured;                                // peds hurt beyond fighting (the dead are too)
    std::map<int, std::vector<PedTask>> tasks;            // ped -> tasks given since its tasks were last cleared
    std::map<int, std::map<std::uint32_t, int>> weapons;  // ped -> weapon -> ammunition
    std::map<int, std::map<int, bool>> combatAttributes;  // ped -> attribute -> value
};

PedCombat& pedCombat();
void resetPedCombat();

// The ped's living and injured state as the game reports it.
bool pedDead(int ped);
bool pedInjured(int ped);
// Makes the ped perceive the player with a clear line of sight from now on.
void letPedSeePlayer(int ped);
// The ped shoots in the next `frames` frames.
void makePedShoot(int ped, int frames);

}  // namespace sim
