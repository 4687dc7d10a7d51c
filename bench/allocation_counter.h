// Counts heap allocations made through the global operator new in the benchmark binaries.
#pragma once

#include <cstddef>

namespace bmbench {

// Every allocation of the process.
std::size_t allocationCount();
// Only those the plug-in's own code makes on the simulated game's script thread, and in its DLL
// entry on the host's thread (not those of the simulator's answers to native calls, nor of other
// threads).
std::size_t pluginAllocationCount();
// Those made on the calling thread.
std::size_t threadAllocationCount();

}  // namespace bmbench
