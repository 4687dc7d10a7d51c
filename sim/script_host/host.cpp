/*
 * Runs a registered script main against a simulated game, one frame at a time. hostBegin resets
 * the session, hostStart prepares the script's context, and each hostRunFrame resumes the script
 * once its wait is over, then moves the clock on. Script code comes back in through scriptWait,
 * which yields to the host, and through nativeInit, nativePush64 and nativeCall, which must run in
 * that order because they build up one call in the shared HostState. That state has no lock of its
 * own and relies on host and script taking turns.
 */
#include "host.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <set>
#include <unordered_map>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BM_SIM_HAVE_CALLGRIND 1
#else
#define BM_SIM_HAVE_CALLGRIND 0
#endif

#include "call_checks.h"
#include "host/script_hook.h"
#include "native_call.h"
#include "native_catalogue.h"
#include "script_context.h"
#include "trace.h"
#include "world_tick.h"

namespace sim {
namespace {

constexpr int kMaxSlots = 32;

struct HostState {
    HostOptions options;
    int frame = 0;
    std::int32_t time = 0;

    shv::ScriptMain main = nullptr;  // the main the script context runs
    bool finished = false;
    int wakeFrame = 0;
    std::int32_t wakeTime = 0;
    std::string failure;

    std::uint64_t hash = 0;
    std::uint64_t pushed[kMaxSlots] = {};
    int pushedCount = 0;
    std::uint64_t result[kMaxSlots] = {};
    std::vector<std::pair<int, std::string>> texts;

    std::size_t unknownCalls = 0;
    std::set<std::string> arity;
    CallLog log;
    std::vector<ScreenFrame> screens;
    std::function<void()> frameHook;
    void (*settle)() = nullptr;
    std::uint64_t nativeCalls = 0;
    std::function<void()> frameEndHook;
};

HostState& host() {
    static HostState state;
    return state;
}

std::unordered_map<std::uint64_t, Handler>& handlers() {
    static std::unordered_map<std::uint64_t, Handler> table;
    return table;
}

// Kept apart from HostState so that a registration outlasts hostBegin and can serve several
// sessions.
struct Registration {
    shv::ScriptMain main = nullptr;
    void* module = nullptr;
    bool registered = false;
};

Registration& registration() {
    static Registration r;
    return r;
}

// A plain thread-local, so an allocation counter may read it from inside operator new.
thread_local int hostCodeDepth = 0;

// While instructions are being counted, callgrind collects only outside the simulator's own work
// on the script thread.
std::atomic<bool> countingPluginInstructions{false};

// The callgrind request flips collection rather than setting it, so these calls must come in
// pairs. Seam calls made off the script thread flip nothing.
void togglePluginInstructions() {
#if BM_SIM_HAVE_CALLGRIND
    if (onScriptContext() && countingPluginInstructions.load(std::memory_order_relaxed)) CALLGRIND_TOGGLE_COLLECT;
#endif
}

thread_local bool inPluginEntry = false;

void togglePluginEntryInstructions() {
#if BM_SIM_HAVE_CALLGRIND
    if (countingPluginInstructions.load(std::memory_order_relaxed)) CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Marks the simulator's own work on the script thread (the seam's calls), which the frame cost
// figures leave out.
struct HostCode {
    HostCode() {
        if (hostCodeDepth++ == 0) togglePluginInstructions();
    }
    ~HostCode() {
        if (--hostCodeDepth == 0) togglePluginInstructions();
    }
    HostCode(const HostCode&) = delete;
    HostCode& operator=(const HostCode&) = delete;
};

// The frame number rises before the screen is added, so the new screen carries it, and the world
// ticks run last, with the new time in force. From frame 0 at 10000 ms, a 16 ms frame gives frame
// 1 at 10016.
void advanceClock() {
    HostState& h = host();
    ++h.frame;
    ++bm::gameFramesRun;
    h.time += h.options.frameMs;
    h.screens.push_back(emptyScreenFrame(h.frame));
    runWorldTicks();
}

// The script's body in its context: the registered main, and what ended it.
void scriptBody() {
    HostState& h = host();
    // The script thread starts outside the seam: with instructions counted from the start, its
    // collection begins here, as it does on each return from the seam.
    const bool countedFromStart = countingPluginInstructions.load();
    if (countedFromStart) togglePluginInstructions();
    try {
        // A script is expected to loop until ScriptTerminated unwinds it, which leaves the failure
        // text empty; a plain return is reported as a failure.
        h.main();
        h.failure = "the script main returned";
    } catch (const ScriptTerminated&) {
    } catch (const std::exception& e) {
        h.failure = std::string("the script ended with an exception: ") + e.what();
    }
    if (countedFromStart && countingPluginInstructions.load()) togglePluginInstructions();
    h.finished = true;
}

}  // namespace

void setHandler(std::uint64_t hash, Handler handler) {
    // Two domains claiming one native would silently shadow each other.
    if (!handlers().emplace(hash, handler).second) {
        const NativeInfo* info = findNative(hash);
        std::fprintf(stderr, "simulator: two handlers for %s\n", info ? std::string(info->name).c_str() : "a native");
        std::abort();
    }
}

// Indexing creates a null entry for a hash that had none, so the result is then null; putting that
// back makes findHandler report no handler again.
Handler replaceHandler(std::uint64_t hash, Handler handler) {
    Handler& slot = handlers()[hash];
    const Handler previous = slot;
    slot = handler;
    return previous;
}

std::unordered_map<std::uint64_t, std::vector<Handler>>& followUps() {
    static std::unordered_map<std::uint64_t, std::vector<Handler>> table;
    return table;
}

void extendHandler(std::uint64_t hash, Handler followUp) { followUps()[hash].push_back(followUp); }

Handler findHandler(std::uint64_t hash) {
    auto it = handlers().find(hash);
    return it == handlers().end() ? nullptr : it->second;
}

int currentFrame() { return host().frame; }
std::int32_t gameTime() { return host().time; }
int frameMs() { return host().options.frameMs; }
void setFrameMs(int ms) { host().options.frameMs = ms; }

void hostBegin(const HostOptions& options) {
    HostState& h = host();
    if (handlers().empty()) registerAllNatives();
    h.options = options;
    h.frame = 0;
    h.time = options.startTimeMs;
    h.finished = false;
    h.wakeFrame = 0;
    h.wakeTime = options.startTimeMs;
    h.failure.clear();
    h.unknownCalls = 0;
    h.arity.clear();
    h.log.clear();
    h.screens.clear();
    // currentScreen takes the last element, so there must be one from the start. With one more
    // added per clock step, a screen's index equals its frame number.
    h.screens.push_back(emptyScreenFrame(0));
    h.frameHook = nullptr;
    h.frameEndHook = nullptr;
    resetRules();
}

// Does nothing without a registration or while a context exists. The main does not run yet: its
// body begins at the first resume, in hostRunFrame.
void hostStart() {
    if (!registration().registered || scriptContextStarted()) return;
    host().main = registration().main;
    host().finished = false;
    scriptContextStart(scriptBody);
}

// The clock moves last, so the hooks, the script's turn and the settling all see the same frame
// number and time.
void hostRunFrame() {
    HostState& h = host();
    if (h.frameHook) h.frameHook();
    if (scriptContextStarted() && !h.finished && h.frame >= h.wakeFrame && h.time >= h.wakeTime) {
        scriptContextResume();
    }
    if (h.settle) h.settle();
    if (h.frameEndHook) h.frameEndHook();
    advanceClock();
}

// The script unwinds before this returns, and native calls from its destructors still reach the
// log. The log, screens and failure text stay readable until the next hostBegin.
void hostEnd() {
    scriptContextEnd();
    host().frameHook = nullptr;
}

bool inPluginCodeOnScriptThread() { return onScriptContext() && hostCodeDepth == 0; }

// The mark is a flag, not a depth, so these objects must not nest on a thread. Both ends flip
// collection, so the counting switch must not change between them.
PluginEntryCode::PluginEntryCode() {
    inPluginEntry = true;
    togglePluginEntryInstructions();
}
PluginEntryCode::~PluginEntryCode() {
    togglePluginEntryInstructions();
    inPluginEntry = false;
}
bool inPluginEntryOnHostThread() { return inPluginEntry; }
void countPluginInstructions(bool on) { countingPluginInstructions = on; }
std::uint64_t nativeCallCount() { return host().nativeCalls; }

bool hostScriptRunning() { return scriptContextStarted() && !host().finished; }
std::string hostScriptFailure() { return host().failure; }

CallLog& callLog() { return host().log; }
std::size_t unknownNativeCalls() { return host().unknownCalls; }
std::vector<std::string> arityMismatches() { return {host().arity.begin(), host().arity.end()}; }
std::vector<ScreenFrame>& screenFrames() { return host().screens; }
// The reference is good only until the next clock step, which appends to the vector and may move
// its elements.
ScreenFrame& currentScreen() { return host().screens.back(); }
void setFrameHook(std::function<void()> hook) { host().frameHook = std::move(hook); }
void setFrameSettle(void (*settle)()) { host().settle = settle; }
void setFrameEndHook(std::function<void()> hook) { host().frameEndHook = std::move(hook); }

void* registeredModule() { return registration().module; }
bool scriptRegistered() { return registration().registered; }

}  // namespace sim

namespace shv {

void scriptRegister(void* module, ScriptMain main) { sim::registration() = sim::Registration{main, module, true}; }

// Only the module that holds the registration can remove it, so unloading an earlier one leaves
// its successor in place.
void scriptUnregister(void* module) {
    if (sim::registration().module == module) sim::registration() = sim::Registration{};
}

int getGameVersion() { return sim::host().options.gameVersion; }

void scriptWait(std::uint32_t ms) {
    const sim::HostCode hostCode;
    sim::HostState& h = sim::host();
    const std::int32_t wakeTime = h.time + static_cast<std::int32_t>(ms);
    // This path steps the clock and the world without the frame hooks. It takes at least one step:
    // waiting 50 ms from 10000 at 16 ms a frame takes four, to 10064.
    if (!sim::onScriptContext()) {
        // Plug-in code called straight from a test: the wait just lets game time pass.
        do {
            sim::advanceClock();
        } while (h.time < wakeTime);
        return;
    }
    // Waiting 100 ms at time 10000 with 16 ms frames resumes the script seven frames later, at
    // 10112, the first frame time not below 10100. A zero wait still costs one frame.
    h.wakeFrame = h.frame + 1;
    h.wakeTime = wakeTime;
    sim::scriptContextYield();
}

void nativeInit(std::uint64_t hash) {
    const sim::HostCode hostCode;
    sim::HostState& h = sim::host();
    h.hash = hash;
    h.pushedCount = 0;
}

void nativePush64(std::uint64_t slot) {
    const sim::HostCode hostCode;
    sim::HostState& h = sim::host();
    if (h.pushedCount < sim::kMaxSlots) h.pushed[h.pushedCount] = slot;
    // Counting goes on past the limit so that the mismatch report gives the true number: 35 pushes
    // store 32 slots and report 35.
    ++h.pushedCount;
}

// Returns a pointer into HostState, which the next call zeroes and refills, so the caller must
// read the result before calling again.
std::uint64_t* nativeCall() {
    const sim::HostCode hostCode;
    sim::HostState& h = sim::host();
    ++h.nativeCalls;
    std::fill(std::begin(h.result), std::end(h.result), 0);
    const int argc = std::min(h.pushedCount, sim::kMaxSlots);
    const sim::NativeInfo* info = sim::findNative(h.hash);
    const bool recording = h.options.keepCallLog || h.options.trace;
    if (recording) h.texts.clear();
    // A native missing from the catalogue is reported here; unknownCalls counts those without a
    // handler, and one call can be both.
    if (!info) {
        char name[40];
        std::snprintf(name, sizeof name, "0x%016llX (not a known native)", static_cast<unsigned long long>(h.hash));
        h.arity.insert(name);
    } else {
        if (info->slotCount != h.pushedCount) {
            h.arity.insert(std::string(info->name) + " takes " + std::to_string(info->slotCount) + ", got " +
                           std::to_string(h.pushedCount));
        }
        if (recording) {
            // Texts are copied before the handler runs, so a buffer it changes is recorded as the
            // caller passed it. Null strings get no entry.
            for (int k = 0; k < argc && k < info->slotCount; ++k) {
                const char* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(h.pushed[k]));
                if (info->kinds[k] == 's' && text) h.texts.emplace_back(k, text);
            }
        }
    }
    sim::TracedPointers pointers;
    if (info) {
        sim::checkHandleSlots(*info, h.pushed, argc);
        sim::checkAssetsLoaded(*info, h.pushed, argc);
        if (h.options.trace) pointers.before(*info, h.pushed, argc);
    }
    // A handle of another kind finds nothing, as in the game: the handler reads a copy of the
    // slots with such handles made 0, while the log and the trace keep what was pushed.
    std::uint64_t handlerArgs[sim::kMaxSlots];
    std::int32_t zeros[sim::kMaxSlots];
    const std::uint64_t* args = h.pushed;
    if (info) {
        std::copy(h.pushed, h.pushed + argc, handlerArgs);
        if (sim::hideWrongKinds(*info, handlerArgs, argc, zeros)) args = handlerArgs;
    }
    sim::NativeCall call{h.hash, args, argc, h.result};
    if (sim::Handler handler = sim::findHandler(h.hash)) {
        handler(call);
        auto extra = sim::followUps().find(h.hash);
        if (extra != sim::followUps().end()) {
            for (sim::Handler followUp : extra->second) followUp(call);
        }
    } else {
        ++h.unknownCalls;
    }
    if (h.options.keepCallLog) h.log.add(h.frame, h.hash, h.pushed, argc, h.texts, h.result);
    if (h.options.trace) {
        pointers.after(h.pushed);
        sim::writeTraceLine(*h.options.trace, h.frame, h.hash, h.pushed, argc, h.texts, info, h.result, pointers);
    }
    return h.result;
}
}  // namespace shv
