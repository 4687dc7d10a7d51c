// The runner's script context: the script main on a Windows fibre, as the script hook runs it in
// the game. The host is the runner's main thread turned into a fibre; a resume switches to the
// script's fibre, the script's scriptWait switches back. Ending it resumes the script once more
// with the termination flag set, so scriptWait throws and the script's stack unwinds before the
// fibre is deleted.
#include <windows.h>

#include <stdexcept>

#include "script_host/host.h"
#include "script_host/script_context.h"

namespace sim {
namespace {

// As much stack as the simulator's script thread has on Linux.
constexpr SIZE_T kScriptStackBytes = 8u << 20;

struct ScriptFiber {
    void* host = nullptr;
    void* script = nullptr;
    bool onScript = false;  // the script's fibre runs
    bool terminating = false;
    bool bodyDone = false;
    void (*body)() = nullptr;
};

ScriptFiber& context() {
    static ScriptFiber state;
    return state;
}

void WINAPI fiberBody(void*) {
    ScriptFiber& c = context();
    if (!c.terminating) c.body();
    c.bodyDone = true;
    // A fibre must never return from its start routine (that would end the thread).
    for (;;) SwitchToFiber(c.host);
}

// The termination is thrown from a frame that first saves every callee-saved register, so the
// unwinder restores the registers of the frames above (scriptWait's cleanup needs them) from this
// frame's saves rather than from the exception dispatch's own context, which under Wine comes
// back with some of them wrong.
[[noreturn]] __attribute__((noinline)) void throwTerminated() {
    asm volatile("" ::
                     : "rbx", "rsi", "rdi", "r12", "r13", "r14", "r15", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
                       "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory");
    throw ScriptTerminated{};
}

void switchToScript(ScriptFiber& c) {
    c.onScript = true;
    SwitchToFiber(c.script);
    c.onScript = false;
}

}  // namespace

void scriptContextStart(void (*body)()) {
    ScriptFiber& c = context();
    if (c.script) return;
    c.host = ConvertThreadToFiber(nullptr);
    if (!c.host) throw std::runtime_error("cannot make the runner's thread a fibre");
    c.terminating = false;
    c.bodyDone = false;
    c.body = body;
    c.script = CreateFiberEx(0, kScriptStackBytes, FIBER_FLAG_FLOAT_SWITCH, fiberBody, nullptr);
    if (!c.script) {
        ConvertFiberToThread();
        c.host = nullptr;
        throw std::runtime_error("cannot create the script's fibre");
    }
}

void scriptContextResume() {
    ScriptFiber& c = context();
    if (c.script && !c.bodyDone) switchToScript(c);
}

void scriptContextYield() {
    ScriptFiber& c = context();
    SwitchToFiber(c.host);
    if (c.terminating) throwTerminated();
}

void scriptContextEnd() {
    ScriptFiber& c = context();
    if (!c.script) return;
    c.terminating = true;
    if (!c.bodyDone) switchToScript(c);
    DeleteFiber(c.script);
    c.script = nullptr;
    ConvertFiberToThread();
    c.host = nullptr;
}

bool scriptContextStarted() { return context().script != nullptr; }

bool onScriptContext() { return context().onScript; }

}  // namespace sim
