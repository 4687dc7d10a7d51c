// The spine's process-wide state: the main state number, the shared timers, the enforced door
// locks and the failure notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

// The numbers of the premises' and the desk's states. They are fixed: the entry sequence, the
// business app and saved scenario files use them. Every mission names its own states in its own
// header, from its own first number on.
namespace state {
inline constexpr std::int32_t kOutside = 0;       // outside; the door prompt when owned
inline constexpr std::int32_t kPurchaseView = 1;  // after a purchase: the site from outside
inline constexpr std::int32_t kTourEntering = 2;  // the tour's entry sequence is running
inline constexpr std::int32_t kTourFirstShot = 3;
inline constexpr std::int32_t kTourSecondShot = 4;
inline constexpr std::int32_t kTourThirdShot = 5;
inline constexpr std::int32_t kTourEnd = 6;
inline constexpr std::int32_t kInside = 7;  // on foot inside the warehouse
inline constexpr std::int32_t kAtDesk = 8;  // seated at the desk
inline constexpr std::int32_t kInApp = 9;   // the business app is open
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
    std::int32_t scriptState = 0;  // 0 = outside and idle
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
void resetScriptRuntime();

// Shows `labelHash` as help text until 5 s after the screen is no longer dark.
void armFailureNotice(std::uint32_t labelHash);

}  // namespace bm
