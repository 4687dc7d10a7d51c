// Work that must not hold up the script thread (writing files) runs on a thread of its own.
#pragma once

namespace bm {

// Runs `task` once on a new thread and returns at once. The plug-in stays loaded until the task
// has returned, so unloading it never pulls code from under a running task. False when no thread
// could be started; the caller then keeps the work for later.
bool runInBackground(void (*task)());

// Tests: while set, no thread is started and runInBackground returns false, as when the system
// has none to give. Not in the Windows build.
void refuseBackgroundTasks(bool refuse);

}  // namespace bm
