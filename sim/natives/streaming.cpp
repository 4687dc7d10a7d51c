// Streaming: models and animation dictionaries load a couple of frames after their first
// request; a model the game does not have never loads.
#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {

bool modelValid(std::uint32_t model) { return model != 0 && !world().streaming.invalidModels.count(model); }

namespace {

template <class Key>
bool loaded(const std::map<Key, AssetRequest>& requests, const Key& key) {
    auto it = requests.find(key);
    return it != requests.end() && currentFrame() >= it->second.loadedFrame;
}

template <class Key>
void request(std::map<Key, AssetRequest>& requests, const Key& key) {
    auto [it, fresh] = requests.try_emplace(key);
    AssetRequest& r = it->second;
    if (fresh) {
        r.requestFrame = currentFrame();
        r.loadedFrame = currentFrame() + kAssetLoadFrames;
    }
    ++r.requests;
    r.noLongerNeeded = false;
}

}  // namespace

bool modelLoaded(std::uint32_t model) { return modelValid(model) && loaded(world().streaming.models, model); }
bool animDictLoaded(const std::string& name) { return loaded(world().streaming.animDicts, name); }
bool textureDictLoaded(const std::string& name) { return loaded(world().streaming.textureDicts, name); }

void registerStreamingNatives() {
    namespace n = bm::native;
    setHandler(n::IS_MODEL_IN_CDIMAGE, [](NativeCall& c) { c.retBool(modelValid(c.u(0))); });
    setHandler(n::HAS_MODEL_LOADED, [](NativeCall& c) { c.retBool(modelLoaded(c.u(0))); });
    setHandler(n::REQUEST_MODEL, [](NativeCall& c) { request(world().streaming.models, c.u(0)); });
    setHandler(n::SET_MODEL_AS_NO_LONGER_NEEDED, [](NativeCall& c) {
        auto it = world().streaming.models.find(c.u(0));
        if (it != world().streaming.models.end()) it->second.noLongerNeeded = true;
    });
    setHandler(n::HAS_ANIM_DICT_LOADED, [](NativeCall& c) { c.retBool(animDictLoaded(c.str(0))); });
    setHandler(n::REQUEST_ANIM_DICT, [](NativeCall& c) { request(world().streaming.animDicts, c.str(0)); });
    setHandler(n::HAS_STREAMED_TEXTURE_DICT_LOADED, [](NativeCall& c) { c.retBool(textureDictLoaded(c.str(0))); });
    setHandler(n::REQUEST_STREAMED_TEXTURE_DICT,
               [](NativeCall& c) { request(world().streaming.textureDicts, c.str(0)); });
}

}  // namespace sim
