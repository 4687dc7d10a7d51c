// The game's answers that hold for a whole frame: the game timer, the player's ped, where he
// stands and the vehicle he sits in, a vehicle's condition. Asked the first time a frame needs
// them and kept until the game runs another frame.
#pragma once

#include <cstdint>

#include "host/script_hook.h"
#include "host/vector3.h"

namespace bm {

struct FrameAnswers {
    std::uint32_t frame = 0;  // gameFramesRun when they were asked
    bool timerKnown = false;
    bool playerKnown = false;
    bool positionKnown = false;
    bool vehicleKnown = false;
    bool wreckKnown = false;
    bool wrecked = false;
    std::int32_t timer = 0;
    int player = 0;
    Vector3 playerAt;
    int playerVehicle = 0;  // 0: in none
    int wreckVehicle = 0;   // the vehicle last asked whether it is wrecked, and the answer
};
// The record is held in the plug-in's state. This view of it is fixed before any code runs
// (constant initialisation) and read inline, as several steps of every frame ask.
extern FrameAnswers* const frameAnswersRecord;
inline FrameAnswers& frameAnswers() { return *frameAnswersRecord; }
void forgetEarlierFrame(FrameAnswers& answers);
// The record, its answers forgotten first when the game has run a frame since.
inline FrameAnswers& answersThisFrame() {
    FrameAnswers& a = frameAnswers();
    if (a.frame != gameFramesRun) forgetEarlierFrame(a);
    return a;
}

std::int32_t askGameTimer(FrameAnswers& answers);
int askPlayerPed(FrameAnswers& answers);
inline std::int32_t gameTimerThisFrame() {
    FrameAnswers& a = answersThisFrame();
    return a.timerKnown ? a.timer : askGameTimer(a);
}
inline int playerPedThisFrame() {
    FrameAnswers& a = answersThisFrame();
    return a.playerKnown ? a.player : askPlayerPed(a);
}
// Where the player stands in this frame; a step that moves him forgets it. Known already, it is
// read inline (several steps a frame ask for it).
const Vector3& askPlayerPosition();
inline const Vector3& playerPositionThisFrame() {
    const FrameAnswers& a = frameAnswers();
    if (a.frame == gameFramesRun && a.positionKnown) return a.playerAt;
    return askPlayerPosition();
}
void forgetPlayerPosition();
// The vehicle the player sits in (0 when none) in this frame.
int playerVehicleThisFrame();

}  // namespace bm
