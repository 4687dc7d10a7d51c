// The plug-in's state: every record the plug-in keeps while the game runs, in one value. Each
// subsystem declares the accessor of its own records in its own header; each is a view into this
// value, which stands above every subsystem (plugin_state.cpp): a function, or, for the records
// the steps of a frame ask for often, an inline read through a pointer fixed at constant
// initialisation. The simulator reaches records through functions only, so that a plug-in loaded
// as a DLL answers with its own. A fresh state is PluginState{}, so a reset cannot leave a record
// behind.
//
// Two records stand apart, as a thread of their own shares them: the log's queue (host/log.cpp)
// and the save writer's queue (business/business_save.cpp). Neither is ever destroyed or replaced
// (a writer may still be at work as the process ends); each is put back in place once its writer
// has finished (see resetProcessState).
#pragma once

#include <vector>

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
#include "host/random.h"
#include "host/script_state.h"
#include "host/state_table.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "missions/sell_mission.h"
#include "phone/conversation_catalogue.h"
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

struct PluginState {
    // host
    ScriptRuntime runtime;
    FrameAnswers frameAnswers;
    NamedTimerRegistry namedTimers;
    LeaveVehicleSlot leaveVehicleSlot;
    LabelTextRecords labelText;
    std::vector<LostAsset> lostAssets;
    GameImageCache gameImage;
    RandomDraws randomDraws;
    StateTable stateTable;
    // business
    BusinessState business;
    std::vector<WarehouseSite> warehouseSites;
    FileReplaceSteps fileReplaceSteps = platformFileReplaceSteps();
    LastHandedOver lastHandedOver;
    // ui
    TimedHelp timedHelp;
    PreparedTexts preparedTexts;
    WidgetDrawList timerBarRows;
    TitleCard titleCard;
    // phone
    PhoneCall phoneCall;
    ConversationTracking conversationTracking;
    ConversationCatalogue catalogue;
    // premises
    SitePurchase sitePurchase;
    Workers workers;
    PremisesGuard premisesGuard;
    Premises premises;
    StockRows stockRows;
    // computer
    MissionSelection missionSelection;
    BusinessApp businessApp;
    // missions
    RememberedText rememberedText;
    MissionRecord mission;
    SaleRun sellMission;
    MissionRun missionRun;
};

// The one state of the plug-in.
PluginState& plugin();

}  // namespace bm
