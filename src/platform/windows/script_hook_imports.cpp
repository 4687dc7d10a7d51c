// The seam on Windows: forwards to ScriptHookV.dll. The import library maps these plain names to
// the script hook's decorated exports (cmake/ScriptHookV.def).
#include <windows.h>

#include "host/script_hook.h"

extern "C" {
__declspec(dllimport) void shv_scriptRegister(HMODULE module, void (*main)());
__declspec(dllimport) void shv_scriptUnregister(HMODULE module);
__declspec(dllimport) void shv_scriptWait(DWORD ms);
__declspec(dllimport) void shv_nativeInit(UINT64 hash);
__declspec(dllimport) void shv_nativePush64(UINT64 slot);
__declspec(dllimport) PUINT64 shv_nativeCall();
__declspec(dllimport) int shv_worldGetAllObjects(int* handles, int capacity);
}

namespace shv {

void scriptRegister(void* module, ScriptMain main) { shv_scriptRegister(static_cast<HMODULE>(module), main); }
void scriptUnregister(void* module) { shv_scriptUnregister(static_cast<HMODULE>(module)); }
void scriptWait(std::uint32_t ms) {
    shv_scriptWait(ms);
    ++bm::gameFramesRun;
}
void nativeInit(std::uint64_t hash) { shv_nativeInit(hash); }
void nativePush64(std::uint64_t slot) { shv_nativePush64(slot); }
std::uint64_t* nativeCall() { return reinterpret_cast<std::uint64_t*>(shv_nativeCall()); }
int worldGetAllObjects(int* handles, int capacity) { return shv_worldGetAllObjects(handles, capacity); }

}  // namespace shv
