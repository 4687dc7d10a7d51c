// The script main that the script hook runs on its fibre, and the per-frame update.
#pragma once

namespace bm {

// Builds the static data once, then runs one loop iteration per frame; never returns.
void scriptMain();
// The body of one loop iteration, without the final yield.
void runLoopIteration();
void updateFrame();

// The steps of one iteration, in loop order.
void enforceDoorLocks();
void updateFailureNotice();
// After a step threw: a running mission ends as a failed one (once booked, it is only cleaned up),
// the screen is lit and the player has control, and the script carries on from ScriptState 0.
void recoverFromFault();
// Logs a fault the loop caught in `state`; the same fault caught again in every frame is logged at
// its 10th, 100th, 1000th... repeat instead of in every frame.
void logFault(int state, const char* what);

}  // namespace bm
