/*
 * Requests models and animation dictionaries, polls for them frame by frame and remembers the ones
 * that never arrive. Each load function hands loadAsset a bound, a check and a request;
 * waitUntilLoaded then alternates the check with AssetWait::goOn until one of them ends the wait.
 * Timed-out waits and the two note functions add to the list behind lostAssets(), which a later
 * wait searches at its first missing frame.
 */
#include "host/asset_loading.h"

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "host/invoke.h"
#include "host/log.h"

namespace bm {
namespace {

constexpr const char* kModelKind = "Model";

// Kind, hash and name must all agree. A null name compares as the empty string, which is how
// entries known only by their hash are stored.
bool isLost(const char* kind, const char* name, std::uint32_t hash) {
    for (const LostAsset& lost : lostAssets()) {
        if (std::strcmp(lost.kind, kind) == 0 && lost.hash == hash && lost.name == (name ? name : "")) return true;
    }
    return false;
}

}  // namespace

bool AssetWait::gaveUpBefore() const { return isLost(kind_, name_, hash_); }

// With kAssetQuietFrames at 30, calls 1 to 30 return true without the timer, call 31 starts it,
// and from call 32 on the elapsed time decides. The list of lost assets is searched on call 1
// only.
bool AssetWait::goOn() {
    ++frames_;
    if (frames_ == 1 && gaveUpBefore()) return false;
    if (frames_ <= kAssetQuietFrames) return true;
    if (frames_ == kAssetQuietFrames + 1) {
        startTimer(since_);
        return true;
    }
    if (elapsed(since_) < kAssetWaitLimitMs) return true;
    // The entry copies the name but keeps only the pointer to kind, so kind has to outlive the
    // list, as a string literal does.
    lostAssets().push_back(LostAsset{kind_, name_ ? name_ : "", hash_});
    if (name_) {
        logLine("%s %s did not load within %d s: going on without it", kind_, name_, kAssetWaitLimitMs / 1000);
    } else {
        logLine("%s 0x%08X did not load within %d s: going on without it", kind_, static_cast<unsigned>(hash_),
                kAssetWaitLimitMs / 1000);
    }
    return false;
}

void noteAssetNeverLoaded(const char* kind, const char* name) {
    // A named AssetWait also carries hash 0, so this entry makes later waits for the same kind and
    // name give up early.
    if (isLost(kind, name, 0)) return;
    lostAssets().push_back(LostAsset{kind, name, 0});
    logLine("%s %s did not load within %d s: going on without it", kind, name, kAssetWaitLimitMs / 1000);
}

void noteModelNotInGame(std::uint32_t model) {
    if (isLost(kModelKind, nullptr, model)) return;
    lostAssets().push_back(LostAsset{kModelKind, "", model});
    logLine("Model 0x%08X is not in the game: going on without it", static_cast<unsigned>(model));
}

namespace {

template <class Loaded, class Request>
bool loadAsset(const AssetWait& wait, Loaded loaded, Request request) {
    // The check comes before any bound applies, so an asset given up earlier is still used if the
    // game has it by now.
    if (loaded()) return true;
    request();
    return waitUntilLoaded(wait, loaded);
}

}  // namespace

bool loadAnimDict(const char* name) {
    return loadAsset(
        AssetWait("Animation dictionary", name), [&] { return invoke<bool>(native::HAS_ANIM_DICT_LOADED, name); },
        [&] { invoke(native::REQUEST_ANIM_DICT, name); });
}

bool loadModel(std::uint32_t model) {
    return loadAsset(
        AssetWait(kModelKind, model), [&] { return invoke<bool>(native::HAS_MODEL_LOADED, model); },
        [&] { invoke(native::REQUEST_MODEL, model); });
}

// Keeping the count lets a hold made while one exception is already unwinding (count 1) still
// notice a new fault (count 2).
ModelHold::ModelHold(std::uint32_t model) : model_(model), unwinding_(std::uncaught_exceptions()) {}

ModelHold::~ModelHold() {
    if (!held_ || std::uncaught_exceptions() <= unwinding_) return;
    // Already unwinding from one fault: a second one here must not escape a destructor.
    try {
        invoke(native::SET_MODEL_AS_NO_LONGER_NEEDED, model_);
    } catch (...) {
    }
}

void ModelHold::release() {
    // held_ is cleared only after the call, so if the call throws, the destructor tries once more.
    invoke(native::SET_MODEL_AS_NO_LONGER_NEEDED, model_);
    held_ = false;
}

}  // namespace bm
