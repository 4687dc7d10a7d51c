#include "app/desk_steps.h"

#include "app/mission_list.h"
#include "computer/business_app.h"
#include "computer/desk_animations.h"
#include "host/script_state.h"
#include "premises/interior.h"
#include "premises/premises_entry.h"

namespace bm {
namespace {

// Carries out what the player chose in the business app: a mission leaves the premises, then
// hands over to its start state; a purchase re-dresses the interior, and the app then finishes it.
void actOnAppChoice(const AppChoice& choice) {
    ScriptRuntime& rt = runtime();
    switch (choice.kind) {
        case AppChoice::Kind::kNone:
            break;
        case AppChoice::Kind::kBackToDesk:
            turnFromComputer(premises().deskChair);
            rt.scriptState = state::kAtDesk;
            break;
        case AppChoice::Kind::kStartSetUp:
            leavePremises();
            rt.scriptState = setUpMissionStart();
            break;
        case AppChoice::Kind::kStartResupply:
            leavePremises();
            rt.scriptState = pickResupplyMission();
            break;
        case AppChoice::Kind::kStartSale:
            leavePremises();
            rt.scriptState = pickSellMission(choice.saleArea);
            break;
        case AppChoice::Kind::kRedressInterior:
            refreshInterior(premises().premisesInterior);
            finishAppChoice(choice);
            break;
    }
}

void runBusinessAppFrame(std::int32_t) {
    if (businessApp().appMovie.handle != -1) actOnAppChoice(updateApp());
}

}  // namespace

const StateSteps kDeskSteps = {"business app", state::kInApp, state::kInApp, nullptr, runBusinessAppFrame};

}  // namespace bm
