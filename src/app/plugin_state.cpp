/*
 * Owns the single PluginState value and defines the accessors through which the subsystems reach
 * their own parts of it. Functions return references and constants hold addresses, so both lead to
 * the same live records. resetProcessState assigns a fresh value over the old one instead of
 * making a new object, which keeps these addresses valid.
 */
#include "app/plugin_state.h"

namespace bm {
namespace {

PluginState pluginState;

}  // namespace

PluginState& plugin() { return pluginState; }

// Each subsystem's view into its records.
ScriptRuntime& runtime() { return pluginState.runtime; }
// The address of a member of a static object is a constant expression, so this pointer is set
// before any dynamic initialiser runs. Being const, it has external linkage only through an
// earlier extern declaration.
FrameAnswers* const frameAnswersRecord = &pluginState.frameAnswers;
NamedTimerRegistry* const namedTimersRecord = &pluginState.namedTimers;
LeaveVehicleSlot* const leaveVehicleSlotRecord = &pluginState.leaveVehicleSlot;
LabelTextRecords& labelTextRecords() { return pluginState.labelText; }
std::vector<LostAsset>& lostAssets() { return pluginState.lostAssets; }
GameImageCache& gameImageCache() { return pluginState.gameImage; }
RandomDraws& randomDraws() { return pluginState.randomDraws; }
// Empty again after a reset, which is what lets buildStateTable fill it: that function returns at
// once when the table holds any state.
StateTable& stateTable() { return pluginState.stateTable; }

BusinessState& business() { return pluginState.business; }
std::vector<WarehouseSite>& warehouseSites() { return pluginState.warehouseSites; }
FileReplaceSteps& fileReplaceSteps() { return pluginState.fileReplaceSteps; }
LastHandedOver& lastHandedOver() { return pluginState.lastHandedOver; }

TimedHelp* const timedHelpRecord = &pluginState.timedHelp;
PreparedTexts& preparedTexts() { return pluginState.preparedTexts; }
WidgetDrawList* const timerBarRowsRecord = &pluginState.timerBarRows;
TitleCard& titleCard() { return pluginState.titleCard; }

PhoneCall& phoneCall() { return pluginState.phoneCall; }
ConversationTracking* const conversationTrackingRecord = &pluginState.conversationTracking;
ConversationCatalogue& catalogue() { return pluginState.catalogue; }

SitePurchase* const sitePurchaseRecord = &pluginState.sitePurchase;
Workers* const workersRecord = &pluginState.workers;
PremisesGuard& premisesGuard() { return pluginState.premisesGuard; }
Premises* const premisesRecord = &pluginState.premises;
StockRows* const stockRowsRecord = &pluginState.stockRows;

MissionSelection& missionSelection() { return pluginState.missionSelection; }
BusinessApp& businessApp() { return pluginState.businessApp; }

RememberedText& rememberedText() { return pluginState.rememberedText; }
MissionRecord& mission() { return pluginState.mission; }
SaleRun& sellMission() { return pluginState.sellMission; }
MissionRun* const missionRunRecord = &pluginState.missionRun;

}  // namespace bm
