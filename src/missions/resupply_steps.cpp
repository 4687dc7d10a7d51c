/*
 * Steps shared by the resupply missions. The opening is driven by comparing the script's state
 * with the state numbers the mission passes in, and it moves on by handing the next state to the
 * mission-flow helpers or to the caller's own function.
 */
#include "missions/resupply_steps.h"

#include "host/invoke.h"
#include "host/script_state.h"
#include "missions/mission_flow.h"
#include "ui/prepared_texts.h"

namespace bm {

void runResupplyOpening(std::int32_t current, const ResupplyOpening& states, std::int32_t conversation,
                        void (*ownSetUp)(), void (*afterTitle)()) {
    if (current == states.call) {
        runMissionCallStep(conversation, states.briefing);
    } else if (current == states.briefing) {
        runMissionBriefingStep(false, ownSetUp, preparedTexts().textResupplyStrap, preparedTexts().textResupplyTitle,
                               states.title);
    } else if (current == states.title) {
        // While the title step reports that it is not done, the state stays as it is and the
        // card's step runs again.
        if (!runMissionTitleStep()) return;
        if (afterTitle) {
            afterTitle();
        } else {
            runtime().scriptState = states.afterTitle;
        }
    }
}

void runResupplyCargoDelivery(BlipSlot vehicleBlip, BlipSlot warehouseBlip, ValueSlot inVehicleFlag, void (*book)()) {
    CargoDelivery delivery;
    delivery.vehicleBlip = vehicleBlip;
    delivery.warehouseBlip = warehouseBlip;
    delivery.inVehicleFlag = inVehicleFlag;
    delivery.book = book;
    runCargoVehicleDelivery(delivery);
}

// The limit itself counts: with `atMost` 2 and `raised` 3, a current level of 2 gives 3 and a
// level of 3 gives -1. Test for -1 before calling setWantedLevelNow, which hands its argument
// straight to the game.
std::int32_t forcedWantedLevel(std::int32_t current, std::int32_t atMost, std::int32_t raised) {
    return current <= atMost ? raised : -1;
}

std::int32_t playerWantedLevel() {
    return invoke<std::int32_t>(native::GET_PLAYER_WANTED_LEVEL, invoke<std::int32_t>(native::PLAYER_ID));
}

void setWantedLevelNow(std::int32_t level) {
    const std::int32_t player = invoke<std::int32_t>(native::PLAYER_ID);
    invoke(native::SET_PLAYER_WANTED_LEVEL, player, level, false);
    invoke(native::SET_PLAYER_WANTED_LEVEL_NOW, player, false);
}

}  // namespace bm
