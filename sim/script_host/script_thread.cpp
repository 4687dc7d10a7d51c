// The simulator's script context: the script main on its own thread, a baton passed under a
// mutex. Ending it resumes the script once more with the termination flag set, so scriptWait
// throws and the script's stack unwinds before the thread is joined.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host.h"
#include "script_context.h"

namespace sim {
namespace {

struct ScriptThread {
    std::mutex mutex;
    std::condition_variable cv;
    bool scriptTurn = false;
    bool terminating = false;
    bool bodyDone = false;
    std::thread thread;
};

// Plain thread-local, so an allocation counter may ask onScriptContext from inside operator new.
thread_local bool isScriptThread = false;

ScriptThread& context() {
    static ScriptThread state;
    return state;
}

void threadBody(void (*body)()) {
    isScriptThread = true;
    ScriptThread& c = context();
    {
        std::unique_lock lock(c.mutex);
        c.cv.wait(lock, [&] { return c.scriptTurn; });
    }
    if (!c.terminating) body();
    std::lock_guard lock(c.mutex);
    c.bodyDone = true;
    c.scriptTurn = false;
    c.cv.notify_all();
}

}  // namespace

void scriptContextStart(void (*body)()) {
    ScriptThread& c = context();
    if (c.thread.joinable()) return;
    c.scriptTurn = false;
    c.terminating = false;
    c.bodyDone = false;
    c.thread = std::thread(threadBody, body);
}

void scriptContextResume() {
    ScriptThread& c = context();
    std::unique_lock lock(c.mutex);
    if (c.bodyDone) return;
    c.scriptTurn = true;
    c.cv.notify_all();
    c.cv.wait(lock, [&] { return !c.scriptTurn; });
}

void scriptContextYield() {
    ScriptThread& c = context();
    std::unique_lock lock(c.mutex);
    c.scriptTurn = false;
    c.cv.notify_all();
    c.cv.wait(lock, [&] { return c.scriptTurn; });
    if (c.terminating) throw ScriptTerminated{};
}

void scriptContextEnd() {
    ScriptThread& c = context();
    if (!c.thread.joinable()) return;
    {
        std::lock_guard lock(c.mutex);
        c.terminating = true;
        c.scriptTurn = true;
        c.cv.notify_all();
    }
    c.thread.join();
    c.thread = std::thread();
}

bool scriptContextStarted() { return context().thread.joinable(); }

bool onScriptContext() { return isScriptThread; }

}  // namespace sim
