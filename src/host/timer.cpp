/*
 * Searches the shared registry in order and returns copies, so restarting a returned Timer leaves
 * the registered entry unchanged.
 */
#include "host/timer.h"

#include "host/frame_answers.h"

namespace bm {

Timer namedTimerRestart(std::int32_t id) {
    Timer fresh;
    startTimer(fresh);
    if (id == -1) return fresh;
    for (NamedTimer& entry : namedTimers().entries) {
        if (entry.id == id) {
            entry.timer = fresh;
            return entry.timer;
        }
    }
    namedTimers().entries.push_back(NamedTimer{fresh, id});
    return fresh;
}

Timer namedTimer(std::int32_t id) {
    for (const NamedTimer& entry : namedTimers().entries) {
        if (entry.id == id) return entry.timer;
    }
    // Not stored, so each call with an unregistered id starts from the current game time.
    Timer fresh;
    startTimer(fresh);
    return fresh;
}

}  // namespace bm
