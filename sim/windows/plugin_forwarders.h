// The plug-in's functions the simulator calls (the script state, the business record, the phone
// call, the random numbers a scenario queues ...), forwarded to the loaded plug-in's own so a
// scenario reads and drives the records of the DLL that runs, not copies of them in this one.
// cmake/plugin_forwarders.sh generates a stub for each under its own name; the runner fills in
// the addresses once it has loaded the plug-in. Both are built by the same compiler from the
// same headers, so the records have the same layout.
#pragma once

#include <cstddef>

namespace sim {

struct PluginForwarder {
    const char* symbol;  // the mangled name
    void** slot;         // the loaded plug-in's function, or null
};

extern const PluginForwarder kPluginForwarders[];
extern const std::size_t kPluginForwarderCount;

}  // namespace sim

// Where a stub goes whose function the loaded plug-in does not have: throws std::runtime_error.
extern "C" [[noreturn]] void bmForwarderMissing(const char* symbol);
