// The game's own scripts: thread counts by name hash, starting and terminating by name.
#include <algorithm>
#include <cctype>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/rules.h"
#include "world/world.h"

namespace sim {
namespace {

// Keeps a record for each of the game's scripts in the world's phone state, keyed by lower-cased
// name so that spellings differing only in case share one record. A script is requested, polled
// until loaded, started, and later terminated or given up. The load itself happens inside the
// poll, so a request alone does not make a script startable. No script code runs here: threads are
// a plain count.
std::string lowerCased(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

// The index operator creates a default record at the first mention of a name, so even a query adds
// an entry.
GameScript& gameScript(const std::string& name) { return world().phone.scripts[lowerCased(name)]; }

void setScriptThreads(const std::string& name, int threads) { gameScript(name).threads = threads; }

void registerGameScriptNatives() {
    namespace n = bm::native;
    setHandler(n::GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH, [](NativeCall& c) {
        for (const auto& [name, script] : world().phone.scripts) {
            // The caller has only a hash, so stored names are hashed in turn until one matches. A
            // script without a record gets 0.
            if (labelHash(name) == c.u(0)) {
                c.ret(script.threads);
                return;
            }
        }
        c.ret(0);
    });
    setHandler(n::REQUEST_SCRIPT, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        // Only a fresh request sets the frame. A script that repeats the request every frame would
        // otherwise keep moving it forward and never see the load.
        if (!script.requested) script.requestFrame = currentFrame();
        script.requested = true;
        ++script.requests;
    });
    setHandler(n::HAS_SCRIPT_LOADED, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        // The comparison is strict, so a request at frame 10 is answered false at 10 and true from
        // 11, unless the record is marked as never loading.
        if (!script.loaded && script.requested && !script.neverLoads && currentFrame() > script.requestFrame) {
            script.loaded = true;
        }
        c.retBool(script.loaded);
    });
    setHandler(n::SET_SCRIPT_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        script.requested = false;
        // Running threads keep the script loaded; the terminate handler unloads it later, once
        // they are gone.
        if (script.threads == 0) script.loaded = false;
    });
    // A script not loaded starts nothing (and the game answers 0): a start before the load.
    setHandler(n::START_NEW_SCRIPT, [](NativeCall& c) {
        const std::string name = c.str(0);
        GameScript& script = gameScript(name);
        if (!script.loaded) {
            ruleFault(Rule::AssetNotLoaded, "START_NEW_SCRIPT", "script " + name + " has not loaded");
            return c.ret(0);
        }
        if (script.refusesStart) return c.ret(0);
        ++script.threads;
        // Unlike threads, starts is not lowered by termination, so a restarted script gets a new
        // id.
        ++script.starts;
        script.stackSize = c.i(1);
        c.ret(script.starts);  // a thread id, never 0
    });
    setHandler(n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, [](NativeCall& c) {
        GameScript& script = gameScript(c.str(0));
        script.threads = 0;
        ++script.terminations;
        // A script still requested stays loaded and can be started again without another wait.
        if (!script.requested) script.loaded = false;
    });
}

}  // namespace sim
