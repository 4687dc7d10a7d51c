/*
 * Holds the script's shared state in one object, built on first use and reset by assigning a fresh
 * one.
 */
#include "host/script_state.h"

namespace bm {

ScriptRuntime& runtime() {
    static ScriptRuntime state;
    return state;
}

void resetScriptRuntime() { runtime() = ScriptRuntime{}; }

void armFailureNotice(std::uint32_t labelHash) {
    FailureNotice& notice = runtime().failureNotice;
    notice.armed = true;
    notice.labelHash = labelHash;
    startTimer(notice.timer);
}

}  // namespace bm
