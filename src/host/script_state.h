// The spine's process-wide state: the main state number, the shared timers, the enforced door
// locks and the failure notice.
#pragma once

#include <cstdint>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

struct DoorLock {
    std::uint32_t modelHash = 0;
    Vector3 position;
    std::uint8_t locked = 0;
    float openRatio = 0.0f;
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
    // Read once at the top of every frame; all distance tests of the frame use it.
    std::int32_t playerPed = 0;
    Vector3 playerPosition;
};

ScriptRuntime& runtime();
void resetScriptRuntime();

// Shows `labelHash` as help text until 5 s after the screen is no longer dark.
void armFailureNotice(std::uint32_t labelHash);

}  // namespace bm
