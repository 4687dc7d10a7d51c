// Faults inside a step, on demand: the next call of a native throws, as a plug-in step that runs
// out of memory or trips over a bad value would. The plug-in's spine is meant to catch it, clean
// up and carry on.
#pragma once

#include <cstdint>

namespace sim {

// The next call of the native throws std::runtime_error, or, with `passing` calls to let pass
// first, the call after them; the native works again after that.
void injectFault(std::uint64_t hash, int passing = 0);
// Faults injected and not yet thrown.
int pendingFaults();
// The next `count` calls of the creation native answer 0: the game makes nothing (its pools full,
// say); with `passing`, that many calls first make their thing as usual. The native works again
// after that.
void refuseCreations(std::uint64_t hash, int count, int passing = 0);
// Creations still to be refused.
int pendingRefusals();
// Puts back every native a fault or a refusal still stands in for (a fresh world).
void resetFaults();

}  // namespace sim
