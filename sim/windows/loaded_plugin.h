// The built plug-in as the runner loads it: the DLL file, its module once loaded, and the
// addresses of its own functions, found by name in the symbol table the MinGW linker leaves in
// the file (the plug-in exports nothing, so this is how the runner reads the records a scenario
// checks).
#pragma once

#include <string>

namespace sim {

// The file LoadLibrary loads; by default Brindlemoor.asi beside the runner. A relative path is
// taken from the current folder when it is set, so it names the same file once a session has
// moved to a folder of its own (the demo road's), and LoadLibrary does not search for it.
void setPluginPath(const std::wstring& path);
std::wstring pluginPath();
// Why the plug-in file cannot be played (no symbol table to find its functions by, a damaged
// file), or "" when it can.
std::string pluginSymbolProblem();

// The address of a function of the loaded plug-in, by its mangled name; throws
// std::runtime_error while no plug-in is loaded or when its symbol table has no such function.
void* pluginFunction(const char* symbol);
// The same, or null while no plug-in is loaded or when it has no such function.
void* loadedPluginFunction(const char* symbol);

}  // namespace sim
