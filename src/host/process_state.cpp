/*
 * Returns process-wide state to its starting point by calling the reset of one module after
 * another, so that values kept in statics, such as cached label texts, do not leak into the next
 * run.
 */
#include "host/process_state.h"

#include "business/atomic_file.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "host/game_image.h"
#include "host/label_text.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "host/vector3.h"
#include "phone/phone_call.h"
#include "ui/title_card.h"

namespace bm {

void resetProcessState() {
    resetScriptRuntime();
    resetNamedTimers();
    setRandomSeedSource({});
    resetGameImage();
    resetLabelText();
    resetWarehouseSites();
    resetBusinessState();
    resetFileReplaceSteps();
    resetPhoneCall();
    resetTitleCard();
}

}  // namespace bm
