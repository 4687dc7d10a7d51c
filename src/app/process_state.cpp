#include "app/process_state.h"

#include "app/mission_list.h"
#include "app/plugin_state.h"
#include "app/state_handlers.h"
#include "business/atomic_file.h"
#include "business/business_save.h"
#include "host/log.h"

namespace bm {

void resetProcessState() {
    // The writers' own records first: each waits for its writer to finish and is then put back in
    // place. No thread reads the plug-in's state any more (the save writer reads its file steps)
    // when it is replaced.
    resetSaves();
    resetLog();
    plugin() = PluginState{};
    buildStateTable();
}

}  // namespace bm
