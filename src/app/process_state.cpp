#include "app/process_state.h"

#include "app/mission_list.h"
#include "app/state_handlers.h"
#include "business/atomic_file.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "computer/business_app.h"
#include "computer/mission_selection.h"
#include "host/asset_loading.h"
#include "host/frame_answers.h"
#include "host/game_image.h"
#include "host/label_text.h"
#include "host/leave_vehicle.h"
#include "host/log.h"
#include "host/random.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "host/vector3.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/sell_mission.h"
#include "phone/phone_call.h"
#include "premises/guards.h"
#include "premises/interior.h"
#include "premises/premises_entry.h"
#include "premises/site_purchase.h"
#include "premises/workers.h"
#include "ui/on_screen_text.h"
#include "ui/prepared_texts.h"
#include "ui/title_card.h"
#include "ui/widget_rows.h"

namespace bm {

void resetProcessState() {
    buildStateTable();
    resetScriptRuntime();
    resetNamedTimers();
    resetFrameAnswers();
    setRandomSeedSource({});
    clearRandomInts();
    resetWarehouseSites();
    resetBusinessState();
    resetSaves();
    resetFileReplaceSteps();
    resetGameImage();
    resetLabelText();
    resetBusinessApp();
    resetMissionSelection();
    resetMissionRecord();
    resetSellMission();
    resetRememberedText();
    resetTimedHelp();
    resetLeaveVehicleSlot();
    resetWidgetDrawList();
    resetPreparedTexts();
    resetSitePurchase();
    resetPremises();
    resetStockRows();
    resetWorkers();
    resetPremisesGuard();
    resetPhoneCall();
    resetTitleCard();
    resetSaveResults();
    resetLog();
    resetAssetWaits();
}

}  // namespace bm
