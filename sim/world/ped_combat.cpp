// What the game keeps about hostile peds, and what a scenario or a test makes them do.
#include "ped_combat.h"

#include "script_host/host.h"
#include "world.h"

namespace sim {

PedCombat& pedCombat() {
    static PedCombat state;
    return state;
}

void resetPedCombat() { pedCombat() = PedCombat{}; }

bool pedDead(int ped) {
    const Entity* e = findEntity(ped);
    return !e || e->health <= 0;
}

bool pedInjured(int ped) { return pedDead(ped) || pedCombat().injured.count(ped) != 0; }

void letPedSeePlayer(int ped) {
    pedCombat().perceives.insert({ped, world().playerPed});
    pedCombat().sightBlocked.erase({ped, world().playerPed});
}

void makePedShoot(int ped, int frames) { pedCombat().shootingUntilFrame[ped] = currentFrame() + frames; }

}  // namespace sim
