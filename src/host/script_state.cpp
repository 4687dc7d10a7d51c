/*
 * Records the notice's label and starts its timer; arming again overwrites both.
 */
#include "host/script_state.h"

namespace bm {

void armFailureNotice(std::uint32_t labelHash) {
    FailureNotice& notice = runtime().failureNotice;
    notice.armed = true;
    notice.labelHash = labelHash;
    startTimer(notice.timer);
}

}  // namespace bm
