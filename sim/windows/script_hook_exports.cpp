// The operations of the script hook, exported from the runner's ScriptHookV.dll under the
// decorated names the plug-in imports (script_hook_exports.def maps them to these plain names),
// each handing over to the simulator's host.
#include <cstdint>

#include "host/script_hook.h"

extern "C" {

void shvExportScriptRegister(void* module, void (*main)()) { shv::scriptRegister(module, main); }
void shvExportScriptUnregister(void* module) { shv::scriptUnregister(module); }
void shvExportScriptWait(unsigned long ms) { shv::scriptWait(static_cast<std::uint32_t>(ms)); }
void shvExportNativeInit(std::uint64_t hash) { shv::nativeInit(hash); }
void shvExportNativePush64(std::uint64_t slot) { shv::nativePush64(slot); }
std::uint64_t* shvExportNativeCall() { return shv::nativeCall(); }
int shvExportWorldGetAllObjects(int* handles, int capacity) { return shv::worldGetAllObjects(handles, capacity); }
int shvExportGetGameVersion() { return shv::getGameVersion(); }

}  // extern "C"
