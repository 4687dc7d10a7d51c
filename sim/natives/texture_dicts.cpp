// Streamed texture dictionaries that finish loading a few frames after their request.
#include <limits>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerTextureDictNatives() {
    namespace n = bm::native;
    setHandler(n::REQUEST_STREAMED_TEXTURE_DICT, [](NativeCall& c) {
        const bool removed = world().removedTextureDictionaries.count(c.str(0)) > 0;
        // A removed dictionary gets an entry too, with a frame so far off that it keeps reading as
        // not loaded. An existing entry is kept, so repeated requests do not restart the delay.
        world().textureDictionaries.try_emplace(
            c.str(0),
            TextureDictionary{removed ? std::numeric_limits<int>::max() : currentFrame() + world().loadDelayFrames});
    });
    setHandler(n::HAS_STREAMED_TEXTURE_DICT_LOADED, [](NativeCall& c) {
        auto it = world().textureDictionaries.find(c.str(0));
        // A dictionary without a request has no entry and reads as not loaded.
        c.retBool(it != world().textureDictionaries.end() && currentFrame() >= it->second.loadedFrame);
    });
}

}  // namespace sim
