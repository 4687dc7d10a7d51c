#include "host/process_state.h"

#include "host/script_state.h"
#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

void resetProcessState() {
    resetScriptRuntime();
    resetNamedTimers();
    setRandomSeedSource({});
}

}  // namespace bm
