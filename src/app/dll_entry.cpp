#include "app/dll_entry.h"

#include "app/script_main.h"
#include "business/business_save.h"
#include "host/log.h"
#include "host/script_hook.h"

namespace bm {

int dllEntry(void* module, std::uint32_t reason) {
    if (reason == kProcessAttach) {
        shv::scriptRegister(module, &scriptMain);
    } else if (reason == kProcessDetach) {
        // Under the loader lock: no waiting for, or joining of, another thread here. None of the
        // writer's can be running any more (each keeps the plug-in loaded until it has returned,
        // and at process exit the system has ended them), so what is left unwritten is written
        // on this thread.
        writePendingSaveAtUnload();
        beginLogUnload();
        logSessionEnd();
        writeLogAtUnload();
        shv::scriptUnregister(module);
    }
    return 1;
}

}  // namespace bm
