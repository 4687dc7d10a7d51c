// The plug-in linked into the simulator: its DLL entry is called directly, with a stand-in for
// the module handle, and its records are reset in place.
#include "app/dll_entry.h"
#include "app/process_state.h"
#include "business/business_save.h"
#include "host/log.h"
#include "plugin_module.h"
#include "script_host/host.h"

namespace sim {
namespace {

int moduleTag;

}  // namespace

void resetPlugin() { bm::resetProcessState(); }
void attachPlugin() {
    const PluginEntryCode entry;
    bm::dllEntry(&moduleTag, bm::kProcessAttach);
}
void detachPlugin() {
    // The plug-in's writer keeps a DLL loaded until it is done, so the unload below comes only
    // once what it was handed is written.
    bm::waitForSaves();
    bm::flushLog();
    {
        const PluginEntryCode entry;
        bm::dllEntry(&moduleTag, bm::kProcessDetach);
    }
    bm::flushLog();  // the log is in the file before the session's directory goes
}
void settlePlugin() { bm::waitForSaves(); }
std::vector<std::string> pluginProblems() { return {}; }

}  // namespace sim
