#include "host/script_state.h"

namespace bm {

namespace {
// Built before any code runs (constant initialisation), so no call asks whether it is built yet:
// most steps of every frame reach it.
constinit ScriptRuntime runtimeRecord;
}  // namespace

ScriptRuntime& runtime() { return runtimeRecord; }

void resetScriptRuntime() { runtime() = ScriptRuntime{}; }

void armFailureNotice(std::uint32_t labelHash) {
    FailureNotice& notice = runtime().failureNotice;
    notice.armed = true;
    notice.labelHash = labelHash;
    startTimer(notice.timer);
}

}  // namespace bm
