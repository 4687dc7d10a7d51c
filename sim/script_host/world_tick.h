// Things of the simulated game that move on their own as game time passes (a ped walking under
// simulated input, for one). The host runs every registered tick once per frame, after the
// script's turn and the clock step.
#pragma once

namespace sim {

using WorldTick = void (*)();

void addWorldTick(WorldTick tick);
void runWorldTicks();

}  // namespace sim
