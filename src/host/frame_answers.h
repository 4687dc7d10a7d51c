// The game's answers that hold for a whole frame: the game timer and the player's ped. Asked the
// first time a frame needs them and kept until the game runs another frame.
#pragma once

#include <cstdint>

namespace bm {

struct FrameAnswers {
    std::uint32_t frame = 0;  // gameFramesRun when they were asked
    bool timerKnown = false;
    std::int32_t timer = 0;
    bool playerKnown = false;
    int player = 0;
};
FrameAnswers& frameAnswers();
void resetFrameAnswers();

std::int32_t gameTimerThisFrame();
int playerPedThisFrame();

}  // namespace bm
