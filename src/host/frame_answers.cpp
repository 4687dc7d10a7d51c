/*
 * Asks the game for an answer on first need and keeps it in one shared record, where a flag per
 * answer tells whether it still holds in this frame.
 */
#include "host/frame_answers.h"

#include "host/invoke.h"

namespace bm {

// Only the flags are reset. The old values stay in the record, so a value may be read only while
// its flag is true.
void forgetEarlierFrame(FrameAnswers& a) {
    a.frame = gameFramesRun;
    a.timerKnown = a.playerKnown = a.positionKnown = a.vehicleKnown = a.wreckKnown = false;
}

std::int32_t askGameTimer(FrameAnswers& a) {
    a.timer = invoke<std::int32_t>(native::GET_GAME_TIMER);
    a.timerKnown = true;
    return a.timer;
}

int askPlayerPed(FrameAnswers& a) {
    a.player = invoke<int>(native::PLAYER_PED_ID);
    a.playerKnown = true;
    return a.player;
}

const Vector3& askPlayerPosition() {
    const int player = playerPedThisFrame();
    FrameAnswers& a = answersThisFrame();
    if (!a.positionKnown) {
        a.playerAt = Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, player, true));
        a.positionKnown = true;
    }
    return a.playerAt;
}

// The timer, ped and vehicle answers stay known; only the position is asked again.
void forgetPlayerPosition() { answersThisFrame().positionKnown = false; }

int playerVehicleThisFrame() {
    const int player = playerPedThisFrame();
    FrameAnswers& a = answersThisFrame();
    if (!a.vehicleKnown) {
        // The 0 for a player on foot is kept too, so repeated calls in a frame ask nothing more.
        a.playerVehicle = invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, player, false)
                              ? invoke<int>(native::GET_VEHICLE_PED_IS_IN, player, false)
                              : 0;
        a.vehicleKnown = true;
    }
    return a.playerVehicle;
}

}  // namespace bm
