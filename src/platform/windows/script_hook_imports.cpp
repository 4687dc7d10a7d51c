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

namespace {

// The game's release is asked of the script hook by name at run time, not imported: a hook that
// lacks the export (an old or a stand-in one) then costs the banner its game version, never the
// plug-in its load.
using GameVersionFunction = int (*)();

GameVersionFunction gameVersionFunction() {
    const HMODULE hook = GetModuleHandleA("ScriptHookV.dll");
    if (hook == nullptr) return nullptr;
    return reinterpret_cast<GameVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(hook, "?getGameVersion@@YA?AW4eGameVersion@@XZ")));
}

}  // namespace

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
int getGameVersion() {
    const GameVersionFunction function = gameVersionFunction();
    return function != nullptr ? function() : -1;
}

}  // namespace shv
