#include "app/dll_entry.h"

#include "app/script_main.h"
#include "host/script_hook.h"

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
