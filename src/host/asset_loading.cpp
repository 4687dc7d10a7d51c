#include "host/asset_loading.h"

#include "host/invoke.h"

namespace bm {
namespace {

template <class Loaded, class Request>
void loadAsset(Loaded loaded, Request request) {
    if (loaded()) return;
    request();
    while (!loaded()) shv::scriptWait(0);
}

}  // namespace

void loadAnimDict(const char* name) {
    loadAsset([&] { return invoke<bool>(native::HAS_ANIM_DICT_LOADED, name); },
              [&] { invoke(native::REQUEST_ANIM_DICT, name); });
}

void loadModel(std::uint32_t model) {
    loadAsset([&] { return invoke<bool>(native::HAS_MODEL_LOADED, model); },
              [&] { invoke(native::REQUEST_MODEL, model); });
}

}  // namespace bm
