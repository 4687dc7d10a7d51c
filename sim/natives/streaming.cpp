// Streaming of models: validity, requests that load after the world's load delay, release.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

// Zero is rejected before the set is searched, so it is invalid without having to be listed in
// invalidModels.
bool modelValid(std::uint32_t model) { return model != 0 && !world().streaming.invalidModels.count(model); }

// A model that was not requested is not loaded, because find gives end(). With a request in frame
// 100 and a delay of 3, this is false in frame 102 and true from 103.
bool modelLoaded(std::uint32_t model) {
    auto it = world().streaming.models.find(model);
    return modelValid(model) && it != world().streaming.models.end() && currentFrame() >= it->second.loadedFrame;
}

void registerStreamingNatives() {
    namespace n = bm::native;
    setHandler(n::IS_MODEL_IN_CDIMAGE, [](NativeCall& c) { c.retBool(modelValid(c.u(0))); });
    setHandler(n::HAS_MODEL_LOADED, [](NativeCall& c) { c.retBool(modelLoaded(c.u(0))); });
    setHandler(n::REQUEST_MODEL, [](NativeCall& c) {
        // try_emplace leaves an existing entry alone, so a script that repeats its request while
        // it waits does not push loadedFrame further away.
        auto [it, fresh] = world().streaming.models.try_emplace(c.u(0));
        ModelRequest& r = it->second;
        if (fresh) {
            r.requestFrame = currentFrame();
            r.loadedFrame = currentFrame() + world().loadDelayFrames;
        }
        ++r.requests;
        r.noLongerNeeded = false;
    });
    setHandler(n::SET_MODEL_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        auto it = world().streaming.models.find(c.u(0));
        // Only the mark is set: the entry and its loadedFrame stay, so modelLoaded answers as
        // before.
        if (it != world().streaming.models.end()) it->second.noLongerNeeded = true;
    });
}

}  // namespace sim
