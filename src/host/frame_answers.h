// The game's answers that hold for a whole frame: the game timer and the player's ped. Asked the
// first time a frame needs them and kept until the game runs another frame.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

struct FrameAnswers {
    std::uint32_t frame = 0;  // gameFramesRun when they were asked
    bool timerKnown = false;
    std::int32_t timer = 0;
    bool playerKnown = false;
    int player = 0;
    bool positionKnown = false;
    Vector3 playerAt;
    bool vehicleKnown = false;
    int playerVehicle = 0;  // 0: in none
    bool wreckKnown = false;
    int wreckVehicle = 0;  // the vehicle last asked whether it is wrecked, and the answer
    bool wrecked = false;
};
FrameAnswers& frameAnswers();
// The record, emptied first when the game has run a frame since.
FrameAnswers& answersThisFrame();
void resetFrameAnswers();

std::int32_t gameTimerThisFrame();
int playerPedThisFrame();
// Where the player stands in this frame; a step that moves him forgets it.
const Vector3& playerPositionThisFrame();
void forgetPlayerPosition();
// The vehicle the player sits in (0 when none) in this frame.
int playerVehicleThisFrame();

}  // namespace bm
