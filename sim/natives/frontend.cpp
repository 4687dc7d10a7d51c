// The autosave, frontend sounds, audio flags and the pause menu.
#include "frontend.h"

#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"

namespace sim {

FrontendState& frontendState() {
    static FrontendState state;
    return state;
}

void resetFrontend() { frontendState() = FrontendState{}; }

void registerFrontendNatives() {
    namespace n = bm::native;
    setHandler(n::DO_AUTO_SAVE, [](NativeCall&) {
        FrontendState& s = frontendState();
        ++s.autosaves;
        s.autosaveUntilFrame = currentFrame() + s.autosaveFrames;
    });
    setHandler(n::IS_AUTO_SAVE_IN_PROGRESS,
               [](NativeCall& c) { c.retBool(currentFrame() < frontendState().autosaveUntilFrame); });
    setHandler(n::GET_SOUND_ID, [](NativeCall& c) { c.ret(frontendState().nextSoundId++); });
    setHandler(n::PLAY_SOUND_FRONTEND, [](NativeCall& c) {
        frontendState().sounds.push_back(FrontendSound{c.i(0), c.str(1), c.str(2), currentFrame()});
    });
    setHandler(n::SET_AUDIO_FLAG, [](NativeCall& c) { frontendState().audioFlags[c.str(0)] = c.b(1); });
    setHandler(n::DISABLE_FRONTEND_THIS_FRAME, [](NativeCall&) { frontendState().frontendDisabledFrame = currentFrame(); });
}

}  // namespace sim
