// Waiting for game assets (models, animation dictionaries, text blocks, textures, movies): each
// loader requests the asset once and yields a frame at a time until the game has it. A wait is
// bounded, since an asset a game update renamed or removed never loads and the plug-in must not
// freeze on it: a wait still going after kAssetQuietFrames frames starts reading the game timer
// (a wait that ends before makes no other call) and gives up kAssetWaitLimitMs of game time
// later. The asset is then logged, the loader returns false and the caller goes on without it (a
// creator returns no entity). An asset that gave up once gives up at its first missing frame
// afterwards, so a lost worker model costs the wait once per session, not once per worker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/script_hook.h"
#include "host/timer.h"

namespace bm {

inline constexpr int kAssetQuietFrames = 30;
inline constexpr std::int32_t kAssetWaitLimitMs = 10000;

// The bound of one wait. `kind` and `name` (or the model hash) name the asset in the log.
class AssetWait {
public:
    AssetWait(const char* kind, const char* name) : kind_(kind), name_(name) {}
    AssetWait(const char* kind, std::uint32_t hash) : kind_(kind), hash_(hash) {}
    // Called once per frame the asset is still missing: false (and the log line) once the
    // limit has passed.
    bool goOn();
    // The pause between two asks: the next frame.
    static constexpr std::uint32_t kPauseMs = 0;

private:
    bool gaveUpBefore() const;

    const char* kind_;
    const char* name_ = nullptr;
    std::uint32_t hash_ = 0;
    int frames_ = 0;
    Timer since_;
};

// Yields frames until `loaded()` is true (true) or the wait's limit has passed (false). `Wait`
// is an AssetWait, or a bound of the caller's own with the same goOn() and kPauseMs.
template <class Wait, class Loaded>
bool waitUntilLoaded(Wait wait, Loaded loaded) {
    while (!loaded()) {
        if (!wait.goOn()) return false;
        shv::scriptWait(Wait::kPauseMs);
    }
    return true;
}

// An asset a wait gave up on in this session.
struct LostAsset {
    const char* kind;
    std::string name;
    std::uint32_t hash;
};
std::vector<LostAsset>& lostAssets();

bool loadAnimDict(const char* name);
inline bool loadAnimDict(const std::string& name) { return loadAnimDict(name.c_str()); }
bool loadModel(std::uint32_t model);

// A model request held from before the wait until the creator hands it back with release(). When
// a fault (an exception) cuts the wait or the creation short, the request is handed back as the
// stack unwinds, so the game does not keep the model streamed for the rest of the session. The
// normal path makes no call of its own: release() is the creator's one SET_MODEL_AS_NO_LONGER_NEEDED.
class ModelHold {
public:
    explicit ModelHold(std::uint32_t model);
    ~ModelHold();
    ModelHold(const ModelHold&) = delete;
    ModelHold& operator=(const ModelHold&) = delete;
    void release();

private:
    std::uint32_t model_;
    int unwinding_;
    bool held_ = true;
};
// An asset a bounded wait of the caller's own gave up on after kAssetWaitLimitMs: logged as an
// AssetWait logs it, once a session.
void noteAssetNeverLoaded(const char* kind, const char* name);
// A model the game does not have at all (not in its image, as after an update that removed it):
// logged once a session, and any wait for it afterwards gives up at once.
void noteModelNotInGame(std::uint32_t model);

}  // namespace bm
