// Particle effects: named assets requested and loaded after the world's load delay, the asset
// selected for the next effect, looped effects at a point with their handles and colours, stopped
// by handle.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

ParticleEffects& effects() { return world().particleEffects; }

bool assetLoaded(const std::string& name) {
    if (effects().removedAssets.count(name)) return false;
    auto it = effects().assetLoadedFrame.find(name);
    return it != effects().assetLoadedFrame.end() && currentFrame() >= it->second;
}

}  // namespace

void registerParticleEffectNatives() {
    namespace n = bm::native;
    setHandler(n::REQUEST_NAMED_PTFX_ASSET, [](NativeCall& c) {
        effects().assetLoadedFrame.try_emplace(c.str(0), currentFrame() + world().loadDelayFrames);
    });
    setHandler(n::HAS_NAMED_PTFX_ASSET_LOADED, [](NativeCall& c) { c.retBool(assetLoaded(c.str(0))); });
    setHandler(n::USE_PARTICLE_FX_ASSET, [](NativeCall& c) { effects().selectedAsset = c.str(0); });
    // The game starts nothing (handle 0) unless a loaded asset was selected for it.
    setHandler(n::START_PARTICLE_FX_LOOPED_AT_COORD, [](NativeCall& c) {
        ParticleEffects& fx = effects();
        const std::string asset = fx.selectedAsset;
        fx.selectedAsset.clear();
        if (asset.empty() || !assetLoaded(asset)) return;
        LoopedEffect effect;
        effect.asset = asset;
        effect.name = c.str(0);
        effect.x = c.f(1);
        effect.y = c.f(2);
        effect.z = c.f(3);
        for (int k = 0; k < 3; ++k) effect.rotation[k] = c.f(4 + k);
        effect.scale = c.f(7);
        const int handle = fx.nextHandle++;
        fx.looped.emplace(handle, effect);
        c.ret(handle);
    });
    setHandler(n::SET_PARTICLE_FX_LOOPED_COLOUR, [](NativeCall& c) {
        auto it = effects().looped.find(c.i(0));
        if (it == effects().looped.end()) return;
        for (int k = 0; k < 3; ++k) it->second.colour[k] = c.f(1 + k);
    });
    setHandler(n::STOP_PARTICLE_FX_LOOPED, [](NativeCall& c) {
        if (effects().looped.erase(c.i(0))) ++effects().stopped;
    });
}

}  // namespace sim
