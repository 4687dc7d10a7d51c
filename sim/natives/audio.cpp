// Audio: music events and ped ringtones (frontend sounds and audio flags: frontend.cpp).
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerAudioNatives() {
    namespace n = bm::native;
    setHandler(n::TRIGGER_MUSIC_EVENT, [](NativeCall& c) {
        world().phone.musicEvents.push_back(c.str(0));
        c.retBool(true);
    });
    setHandler(n::PLAY_PED_RINGTONE, [](NativeCall& c) { world().phone.ringtone = Ringtone{true, c.str(0), c.i(1)}; });
    setHandler(n::STOP_PED_RINGTONE, [](NativeCall& c) {
        Ringtone& ringtone = world().phone.ringtone;
        if (ringtone.ped == c.i(0)) ringtone.playing = false;
    });
}

}  // namespace sim
