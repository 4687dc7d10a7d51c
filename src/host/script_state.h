// The spine's process-wide state: the main state number, the shared timers, the enforced door
// locks and the failure notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

// The premises' and the desk's states, ScriptState 0 to 9. Their numbers are fixed: the entry
// sequence, the business app and saved scenario files use them. They sit beside the runtime that
// starts in kOutside, where every mission that hands back to kOutside or kInside reaches them.
// Every mission names its own states in its own header, from its own first number on.
namespace state {
enum State : std::int32_t {
    kOutside = 0,    // outside; the door prompt when owned
    kPurchaseView,   // after a purchase: the site from outside
    kTourEntering,   // the tour's entry sequence is running
    kTourFirstShot,  // the tour's three camera shots, each held for 5 s
    kTourSecondShot,
    kTourThirdShot,
    kTourEnd,  // one frame: the game's own view given back
    kInside,   // on foot inside the warehouse
    kAtDesk,   // seated at the desk
    kInApp,    // the business app is open
};
}  // namespace state

struct DoorLock {
    std::uint32_t modelHash = 0;
    Vector3 position;
    std::uint8_t locked = 0;
    float openRatio = 0.0f;
    // The lock state the door had before it was added; given back when the list is emptied.
    std::uint8_t lockedBefore = 1;
};

struct FailureNotice {
    bool armed = false;
    std::uint32_t labelHash = 0;
    Timer timer;
};

struct ScriptRuntime {
    bool mainStarted = false;                    // the script main has started on this state
    std::int32_t scriptState = state::kOutside;  // outside and idle
    Timer stateTimer;
    Timer saveTimer;
    std::vector<DoorLock> doorLocks;
    FailureNotice failureNotice;
    // The last fault the loop caught, and how often the same one came again since it was logged:
    // a fault that comes back every frame is logged once and then at 10, 100, 1000... repeats.
    std::string lastFault;
    std::uint32_t faultRepeats = 0;
    // Read once at the top of every frame; all distance tests of the frame use it.
    std::int32_t playerPed = 0;
    Vector3 playerPosition;
};

ScriptRuntime& runtime();

// Shows `labelHash` as help text until 5 s after the screen is no longer dark.
void armFailureNotice(std::uint32_t labelHash);

}  // namespace bm
