// The DLL entry point of Brindlemoor.asi.
#include <windows.h>

#include "app/dll_entry.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    bm::dllEntry(module, reason);
    return TRUE;
}
