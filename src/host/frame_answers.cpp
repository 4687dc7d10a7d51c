#include "host/frame_answers.h"

#include "host/invoke.h"
#include "host/script_hook.h"

namespace bm {
// The answers of an earlier frame are forgotten.
FrameAnswers& answersThisFrame() {
    FrameAnswers& a = frameAnswers();
    if (a.frame != gameFramesRun) {
        a = FrameAnswers{};
        a.frame = gameFramesRun;
    }
    return a;
}

FrameAnswers& frameAnswers() {
    static FrameAnswers answers;
    return answers;
}

void resetFrameAnswers() {
    frameAnswers() = FrameAnswers{};
    frameAnswers().frame = gameFramesRun;
}

std::int32_t gameTimerThisFrame() {
    FrameAnswers& a = answersThisFrame();
    if (!a.timerKnown) {
        a.timer = invoke<std::int32_t>(native::GET_GAME_TIMER);
        a.timerKnown = true;
    }
    return a.timer;
}

int playerPedThisFrame() {
    FrameAnswers& a = answersThisFrame();
    if (!a.playerKnown) {
        a.player = invoke<int>(native::PLAYER_PED_ID);
        a.playerKnown = true;
    }
    return a.player;
}

const Vector3& playerPositionThisFrame() {
    const int player = playerPedThisFrame();
    FrameAnswers& a = answersThisFrame();
    if (!a.positionKnown) {
        a.playerAt = Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, player, true));
        a.positionKnown = true;
    }
    return a.playerAt;
}

void forgetPlayerPosition() { answersThisFrame().positionKnown = false; }

int playerVehicleThisFrame() {
    const int player = playerPedThisFrame();
    FrameAnswers& a = answersThisFrame();
    if (!a.vehicleKnown) {
        a.playerVehicle = invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, player, false)
                              ? invoke<int>(native::GET_VEHICLE_PED_IS_IN, player, false)
                              : 0;
        a.vehicleKnown = true;
    }
    return a.playerVehicle;
}

}  // namespace bm
