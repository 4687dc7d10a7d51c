// The game's own scripts: thread counts by name hash, starting and terminating by name.
#include <algorithm>
#include <cctype>

#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {
namespace {

// Script records in world().phone.scripts are keyed by lower-cased name, so different spellings of
// case share one record. Starting and terminating go through gameScript(), which creates a record
// at first use, while the thread count is found by hashing the stored names. The unsigned char
// parameter matters: std::tolower is undefined for negative values other than EOF.
std::string lowerCased(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

GameScript& gameScript(const std::string& name) { return world().phone.scripts[lowerCased(name)]; }

void setScriptThreads(const std::string& name, int threads) { gameScript(name).threads = threads; }

void registerGameScriptNatives() {
    namespace n = bm::native;
    setHandler(n::GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH, [](NativeCall& c) {
        for (const auto& [name, script] : world().phone.scripts) {
            if (labelHash(name) == c.u(0)) {
                c.ret(script.threads);
                return;
            }
        }
        c.ret(0);
    });
    setHandler(n::START_NEW_SCRIPT, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        ++script.threads;
        ++script.starts;
        script.stackSize = c.i(1);
        // Counts starts rather than threads because terminating does not lower it: start,
        // terminate, start returns 2 while one thread runs.
        c.ret(script.starts);  // a thread id, never 0
    });
    setHandler(n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        script.threads = 0;
        ++script.terminations;
    });
}

}  // namespace sim
