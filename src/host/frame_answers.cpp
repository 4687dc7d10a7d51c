#include "host/frame_answers.h"

#include "host/invoke.h"
#include "host/script_hook.h"

namespace bm {
namespace {

// The answers of an earlier frame are forgotten.
FrameAnswers& current() {
    FrameAnswers& a = frameAnswers();
    if (a.frame != gameFramesRun) a = FrameAnswers{gameFramesRun};
    return a;
}

}  // namespace

FrameAnswers& frameAnswers() {
    static FrameAnswers answers;
    return answers;
}

void resetFrameAnswers() { frameAnswers() = FrameAnswers{gameFramesRun}; }

std::int32_t gameTimerThisFrame() {
    FrameAnswers& a = current();
    if (!a.timerKnown) {
        a.timer = invoke<std::int32_t>(native::GET_GAME_TIMER);
        a.timerKnown = true;
    }
    return a.timer;
}

int playerPedThisFrame() {
    FrameAnswers& a = current();
    if (!a.playerKnown) {
        a.player = invoke<int>(native::PLAYER_PED_ID);
        a.playerKnown = true;
    }
    return a.player;
}

}  // namespace bm
