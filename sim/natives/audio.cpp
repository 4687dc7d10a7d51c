// Audio: named audio flags, music events, frontend sounds with their ids, ped ringtones.
#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

void registerAudioNatives() {
    namespace n = bm::native;
    setHandler(n::SET_AUDIO_FLAG, [](NativeCall& c) { world().phone.audioFlags[c.str(0)] = c.b(1); });
    setHandler(n::TRIGGER_MUSIC_EVENT, [](NativeCall& c) {
        world().phone.musicEvents.push_back(c.str(0));
        c.retBool(true);
    });
    setHandler(n::GET_SOUND_ID, [](NativeCall& c) { c.ret(world().phone.nextSoundId++); });
    setHandler(n::PLAY_SOUND_FRONTEND, [](NativeCall& c) {
        world().phone.sounds.push_back(FrontendSound{c.i(0), c.str(1), c.str(2), currentFrame()});
    });
    setHandler(n::PLAY_PED_RINGTONE,
               [](NativeCall& c) { world().phone.ringtone = Ringtone{true, c.str(0), c.i(1)}; });
    setHandler(n::STOP_PED_RINGTONE, [](NativeCall& c) {
        Ringtone& ringtone = world().phone.ringtone;
        if (ringtone.ped == c.i(0)) ringtone.playing = false;
    });
}

}  // namespace sim
