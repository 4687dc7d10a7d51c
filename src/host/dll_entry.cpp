/*
 * Registers scriptMain on process attach and unregisters the module on detach; other reasons only
 * return 1.
 */
#include "host/dll_entry.h"

#include "host/script_hook.h"
#include "host/script_main.h"

namespace bm {

int dllEntry(void* module, std::uint32_t reason) {
    if (reason == kProcessAttach) {
        shv::scriptRegister(module, &scriptMain);
    } else if (reason == kProcessDetach) {
        shv::scriptUnregister(module);
    }
    return 1;
}

}  // namespace bm
