// A plug-in that registers its script main when it is loaded but leaves it registered when it
// is unloaded: the runner must report it (check_windows_runner.sh).
#include <windows.h>

extern "C" {
__declspec(dllimport) void shv_scriptRegister(HMODULE module, void (*main)());
__declspec(dllimport) void shv_scriptWait(DWORD ms);
}

namespace {

void stickyMain() {
    for (;;) shv_scriptWait(0);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) shv_scriptRegister(module, stickyMain);
    return TRUE;
}
