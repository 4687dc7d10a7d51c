// A fresh simulated world for a session: the world model and the state each domain keeps beside
// it back at their start, with what the game holds from the start (its placeholder labels, the
// player's ped, its doors, the business app's labels).
#pragma once

namespace sim {

void resetWorld();

}  // namespace sim
