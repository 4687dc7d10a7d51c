// The plug-in linked into the simulator: its DLL entry is called directly, with a stand-in for
// the module handle, and its records are reset in place.
#include "app/dll_entry.h"
#include "app/process_state.h"
#include "host/log.h"
#include "plugin_module.h"

namespace sim {
namespace {

int moduleTag;

}  // namespace

void resetPlugin() { bm::resetProcessState(); }
void attachPlugin() { bm::dllEntry(&moduleTag, bm::kProcessAttach); }
void detachPlugin() {
    bm::dllEntry(&moduleTag, bm::kProcessDetach);
    bm::flushLog();  // the log is in the file before the session's directory goes
}
std::vector<std::string> pluginProblems() { return {}; }

}  // namespace sim
