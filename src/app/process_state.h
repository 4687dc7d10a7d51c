// Puts the plug-in back to its start: a fresh plug-in state and the writers' records put back once
// their writers are done, so one process can run many sessions (tests, the simulator) without one
// leaking into the next, and a script main the host starts again starts afresh.
#pragma once

namespace bm {

void resetProcessState();

}  // namespace bm
