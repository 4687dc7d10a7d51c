// Hostile peds: relationship groups and their relationships, a ped's group, perception and line
// of sight (answered from what a test or scenario set), weapons, combat attributes, combat with a
// target, shooting, injury, and the tasks a ped is given (cleared with its tasks).
#include "world/ped_combat.h"

#include <bit>
#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace sim {

namespace {

// Tasks are appended with the native's hash, the second argument and the frame, so the list keeps
// the order in which they were given.
void giveTask(NativeCall& c) { pedCombat().tasks[c.i(0)].push_back(PedTask{c.hash, c.i(1), currentFrame()}); }

}  // namespace

void registerPedCombatNatives() {
    namespace n = bm::native;
    // The game names a group by the hash of its name.
    setHandler(n::ADD_RELATIONSHIP_GROUP, [](NativeCall& c) {
        const std::uint32_t hash = labelHash(c.str(0));
        pedCombat().groups[hash] = c.str(0);
        if (std::uint32_t* out = c.p<std::uint32_t>(1)) *out = hash;
        c.retBool(true);
    });
    setHandler(n::SET_RELATIONSHIP_BETWEEN_GROUPS, [](NativeCall& c) {
        pedCombat().relationships[{c.u(1), c.u(2)}] = c.i(0);
    });
    setHandler(n::REMOVE_RELATIONSHIP_GROUP, [](NativeCall& c) {
        PedCombat& s = pedCombat();
        const std::uint32_t group = c.u(0);
        s.groups.erase(group);
        std::erase_if(s.relationships,
                      [&](const auto& r) { return r.first.first == group || r.first.second == group; });
    });
    setHandler(n::SET_PED_RELATIONSHIP_GROUP_HASH, [](NativeCall& c) { pedCombat().pedGroup[c.i(0)] = c.u(1); });

    // What a test lets the ped perceive, and only within the seeing range it was given (the -1.0
    // ranges stand for the ped's own).
    setHandler(n::IS_TARGET_PED_IN_PERCEPTION_AREA, [](NativeCall& c) {
        const Entity* ped = findEntity(c.i(0));
        const Entity* target = findEntity(c.i(1));
        bool inRange = true;
        if (const auto of = pedState().settings.find(c.i(0)); of != pedState().settings.end() && ped && target) {
            if (const auto it = of->second.find(n::SET_PED_SEEING_RANGE); it != of->second.end()) {
                const float range = std::bit_cast<float>(static_cast<std::uint32_t>(it->second));
                const double dx = ped->position.x - target->position.x, dy = ped->position.y - target->position.y,
                             dz = ped->position.z - target->position.z;
                inRange = std::sqrt(dx * dx + dy * dy + dz * dz) <= range;
            }
        }
        c.retBool(ped && target && inRange && pedCombat().perceives.count({c.i(0), c.i(1)}));
    });
    setHandler(n::HAS_ENTITY_CLEAR_LOS_TO_ENTITY, [](NativeCall& c) {
        c.retBool(findEntity(c.i(0)) && findEntity(c.i(1)) && !pedCombat().sightBlocked.count({c.i(0), c.i(1)}));
    });
    setHandler(n::IS_PED_IN_COMBAT, [](NativeCall& c) {
        const auto it = pedCombat().fighting.find(c.i(0));
        c.retBool(!pedDead(c.i(0)) && it != pedCombat().fighting.end() && it->second.count(c.i(1)));
    });
    setHandler(n::IS_PED_SHOOTING, [](NativeCall& c) {
        const auto it = pedCombat().shootingUntilFrame.find(c.i(0));
        c.retBool(!pedDead(c.i(0)) && it != pedCombat().shootingUntilFrame.end() && currentFrame() < it->second);
    });
    setHandler(n::IS_PED_INJURED, [](NativeCall& c) { c.retBool(pedInjured(c.i(0))); });

    // A combat order puts the ped into combat with its target at once.
    setHandler(n::TASK_COMBAT_PED, [](NativeCall& c) {
        giveTask(c);
        pedCombat().fighting[c.i(0)].insert(c.i(1));
    });
    setHandler(n::TASK_VEHICLE_CHASE, giveTask);
    setHandler(n::ADD_VEHICLE_SUBTASK_ATTACK_PED, giveTask);
    for (std::uint64_t hash : {n::CLEAR_PED_TASKS, n::CLEAR_PED_TASKS_IMMEDIATELY}) {
        extendHandler(hash, [](NativeCall& c) {
            pedCombat().tasks.erase(c.i(0));
            pedCombat().fighting.erase(c.i(0));
        });
    }

    setHandler(n::REMOVE_ALL_PED_WEAPONS, [](NativeCall& c) { pedCombat().weapons.erase(c.i(0)); });
    setHandler(n::GIVE_WEAPON_TO_PED, [](NativeCall& c) { pedCombat().weapons[c.i(0)][c.u(1)] += c.i(2); });
    setHandler(n::SET_PED_COMBAT_ATTRIBUTES,
               [](NativeCall& c) { pedCombat().combatAttributes[c.i(0)][c.i(1)] = c.b(2); });
}

}  // namespace sim
