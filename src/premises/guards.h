// Standing guards: the bouncer at the back of the warehouse once the security upgrade is bought,
// and the standing-guard scenario for the armed peds a mission places at a site.
#pragma once

#include <cstdint>
#include <vector>

namespace bm {

// The bouncer at the back of the warehouse; 0 while there is none.
struct PremisesGuard {
    std::int32_t ped = 0;
};

PremisesGuard& premisesGuard();

// Creates the premises guard when the security upgrade is owned (the workers' populateWorkers
// calls it after the workers, and removeWorkers deletes him after them).
void createPremisesGuard();
// Deletes the premises guard, if there is one.
void deletePremisesGuard();

// Orders every ped, in list order, to stand guard where it stands with "WORLD_HUMAN_GUARD_STAND".
// The missions call it with the peds of their entity manager right after adding their guards.
void setGuardScenario(const std::vector<std::int32_t>& peds);

}  // namespace bm
