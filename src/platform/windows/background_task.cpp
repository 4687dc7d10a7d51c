// Background threads in the DLL: each holds a reference to the plug-in's own module while it runs
// and drops it as it exits (FreeLibraryAndExitThread), so a FreeLibrary by the script hook while a
// task runs unloads the plug-in only once the task is done, and never runs into unmapped code.
#include "host/background_task.h"

#include <windows.h>

namespace bm {
namespace {

DWORD WINAPI taskThread(LPVOID parameter) {
    reinterpret_cast<void (*)()>(parameter)();
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&taskThread), &self);
    FreeLibraryAndExitThread(self, 0);
}

}  // namespace

bool runInBackground(void (*task)()) {
    HMODULE self = nullptr;  // the reference the thread gives back as it exits
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&taskThread), &self)) {
        return false;
    }
    HANDLE thread = CreateThread(nullptr, 0, &taskThread, reinterpret_cast<LPVOID>(task), 0, nullptr);
    if (!thread) {
        FreeLibrary(self);
        return false;
    }
    CloseHandle(thread);
    return true;
}

}  // namespace bm
