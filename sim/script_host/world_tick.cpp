/*
 * Keeps one process-wide list of tick functions and runs them in the order they were added.
 */
#include "world_tick.h"

#include <vector>

namespace sim {
namespace {

std::vector<WorldTick>& ticks() {
    static std::vector<WorldTick> all;
    return all;
}

}  // namespace

void addWorldTick(WorldTick tick) { ticks().push_back(tick); }

void runWorldTicks() {
    for (WorldTick tick : ticks()) tick();
}

}  // namespace sim
