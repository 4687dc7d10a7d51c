// Puts every process-wide record of the plug-in back to its start value, so one process can run
// many sessions (tests, the simulator) without one leaking into the next.
#pragma once

namespace bm {

void resetProcessState();

}  // namespace bm
