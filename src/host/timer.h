// Game-timer based timers and the process-wide registry of named timers.
#pragma once

#include <cstdint>
#include <vector>

#include "host/frame_answers.h"

namespace bm {

// The game timer (ms) at which the timer was started. Never stopped, only restarted.
struct Timer {
    std::int32_t start = 0;
};

struct NamedTimer {
    Timer timer;
    std::int32_t id = 0;
};

// The game timer of this frame (asked once a frame); inline, as it runs several times a frame.
inline std::int32_t gameTimer() { return gameTimerThisFrame(); }
inline void startTimer(Timer& timer) { timer.start = gameTimer(); }
inline std::int32_t elapsed(const Timer& timer) {
    // Wraps like the game's own 32-bit timer arithmetic instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(gameTimer()) - static_cast<std::uint32_t>(timer.start));
}

// id -1 gives a fresh unregistered timer; otherwise restarts (or appends) the entry with the id.
Timer namedTimerRestart(std::int32_t id);
// The registered entry, unchanged; a fresh unregistered timer when the id is unknown.
Timer namedTimer(std::int32_t id);

struct NamedTimerRegistry {
    std::vector<NamedTimer> entries;
};
extern NamedTimerRegistry* const namedTimersRecord;  // a view into the plug-in's state, read inline
inline NamedTimerRegistry& namedTimers() { return *namedTimersRecord; }

}  // namespace bm
