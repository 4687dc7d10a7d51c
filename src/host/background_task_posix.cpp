// The simulator's and the tests' background threads: a detached std::thread. The plug-in is
// linked into the program there, so nothing can be unloaded under a task.
#if !defined(_WIN32)

#include <atomic>
#include <system_error>
#include <thread>

#include "host/background_task.h"

namespace bm {
namespace {

std::atomic<bool> refused{false};

}  // namespace

void refuseBackgroundTasks(bool refuse) { refused = refuse; }

bool runInBackground(void (*task)()) {
    if (refused) return false;
    try {
        std::thread(task).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace bm

#endif
