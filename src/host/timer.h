// Game-timer based timers and the process-wide registry of named timers.
#pragma once

#include <cstdint>
#include <vector>

namespace bm {

// The game timer (ms) at which the timer was started. Never stopped, only restarted.
struct Timer {
    std::int32_t start = 0;
};

struct NamedTimer {
    Timer timer;
    std::int32_t id = 0;
};

// The game timer of this frame (asked once a frame).
std::int32_t gameTimer();
void startTimer(Timer& timer);
std::int32_t elapsed(const Timer& timer);

// id -1 gives a fresh unregistered timer; otherwise restarts (or appends) the entry with the id.
Timer namedTimerRestart(std::int32_t id);
// The registered entry, unchanged; a fresh unregistered timer when the id is unknown.
Timer namedTimer(std::int32_t id);

struct NamedTimerRegistry {
    std::vector<NamedTimer> entries;
};
NamedTimerRegistry& namedTimers();
void resetNamedTimers();

}  // namespace bm
