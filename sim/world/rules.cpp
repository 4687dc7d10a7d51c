/*
 * Records each break of the rules for handles, assets and ownership, and tells the foreseen breaks
 * from the rest. Checks on a native call's arguments and the sweep at the end of a session both
 * report through ruleFault, which drops the allowed breaks, logs the others and sets each against
 * the expectations still open. ruleProblems then turns what is left on either side into messages.
 * Expectations therefore have to be set before the faults they cover, and the sweep has to run
 * before the problems are read. All of it shares one state, which resetRules empties.
 */
#include "rules.h"

#include <cctype>
#include <cstdio>

#include "cameras.h"
#include "frontend.h"
#include "mission_world.h"
#include "movies.h"
#include "particle_effects.h"
#include "phone/phone_call.h"
#include "script_host/host.h"
#include "script_host/native_catalogue.h"
#include "sync_scenes.h"
#include "world.h"

namespace sim {
namespace {

// Each recorded fault goes into `faults`, and then either uses up one entry of `expected` or is
// copied to `unexpected`. A run went as foreseen when the last two are both empty.
struct RuleState {
    std::vector<RuleFault> faults;
    std::vector<Rule> expected;  // expected and not yet seen
    std::vector<RuleFault> unexpected;
};

// One object made on first use. resetRules assigns over it, so a reference from ruleFaults() stays
// bound to the same vector, but its contents are gone after a reset.
RuleState& state() {
    static RuleState s;
    return s;
}

// Indexed by the value of Rule, so the order must follow the enumerators. A name left out would
// leave a null pointer at the end, which ruleByName would then compare against.
constexpr const char* kRuleNames[kRuleCount] = {
    "dead-handle",      "wrong-kind",       "removed-blip-or-camera", "model-not-loaded",
    "asset-not-loaded", "not-owned",        "asset-never-released",   "camera-never-destroyed",
    "still-held",       "unknown-scenario", "bad-argument",
};

// Both rule and subject must match exactly. The subject is whatever ruleFault was given as its
// native: a native's name for a call, a word such as "texture dictionary" in the sweep at the
// session's end.
bool allowed(Rule rule, std::string_view subject) {
    for (const AllowedRuleBreak& a : allowedRuleBreaks()) {
        if (a.rule == rule && a.subject == subject) return true;
    }
    return false;
}

// Natives that ask whether a handle still stands for something: any handle of the right kind is
// a fair question, a gone one included.
bool existenceQuery(std::string_view native) {
    return native == "DOES_ENTITY_EXIST" || native == "DOES_BLIP_EXIST" || native == "DOES_CAM_EXIST" ||
           native == "DOES_PICKUP_OBJECT_EXIST";
}

// Slots where 0 stands for "nobody", as the game reads them.
bool zeroMeansNone(std::string_view native, int slot) { return native == "SET_ENTITY_HEALTH" && slot == 2; }

// Either case gives the same kind, since case only tells how the handle is passed. 'E' is not here
// because it covers several kinds; kindFits and expectedKind deal with it first. The cast to
// unsigned char keeps toupper defined for negative chars.
HandleKind kindOfLetter(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'P':
            return HandleKind::Ped;
        case 'V':
            return HandleKind::Vehicle;
        case 'O':
            return HandleKind::Object;
        case 'K':
            return HandleKind::Pickup;
        case 'B':
            return HandleKind::Blip;
        case 'C':
            return HandleKind::Camera;
        default:
            return HandleKind::None;
    }
}

// A pickup, blip or camera does not fit 'E'. Callers rule out HandleKind::None beforehand, because
// an unknown letter also maps to None and would seem to fit.
bool kindFits(char letter, HandleKind kind) {
    if (std::toupper(static_cast<unsigned char>(letter)) == 'E')
        return kind == HandleKind::Ped || kind == HandleKind::Vehicle || kind == HandleKind::Object;
    return kindOfLetter(letter) == kind;
}

// Peds, vehicles, objects and pickups share the entity table. A pickup the player collected stays
// in that table, so its handle still counts as live.
bool live(int handle) {
    switch (kindOfHandle(handle)) {
        case HandleKind::Ped:
        case HandleKind::Vehicle:
        case HandleKind::Object:
        case HandleKind::Pickup:
            return findEntity(handle) != nullptr;
        case HandleKind::Blip:
            return world().blips.count(handle) > 0;
        case HandleKind::Camera:
            return cameraState().cameras.count(handle) > 0;
        case HandleKind::None:
            break;
    }
    return false;
}

// Handed out earlier in this session (so a handle that is not live was removed since).
bool madeBefore(int handle) {
    // Works by comparing with the next handle to be given out, so it relies on blip and camera
    // handles rising. It means something only once live() has said no. Entities answer false here,
    // so a removed one is reported as a dead handle.
    switch (kindOfHandle(handle)) {
        case HandleKind::Blip:
            return handle < world().nextBlip;
        case HandleKind::Camera:
            return handle < cameraState().nextCamera;
        default:
            return false;
    }
}

const char* expectedKind(char letter) {
    return std::toupper(static_cast<unsigned char>(letter)) == 'E' ? "entity" : handleKindName(kindOfLetter(letter));
}

// Raises at most one fault per slot, trying the causes in order: wrong kind, removed, dead.
void checkHandle(const NativeInfo& info, int slot, char letter, int handle) {
    const std::string where = "slot " + std::to_string(slot) + " (" + expectedKind(letter) + ") ";
    const HandleKind kind = kindOfHandle(handle);
    // Zero and numbers of no known kind skip this test and end as dead handles below. The test
    // comes before the existence exemption, so asking DOES_BLIP_EXIST about a ped's handle is
    // still a fault.
    if (handle != 0 && kind != HandleKind::None && !kindFits(letter, kind)) {
        ruleFault(Rule::WrongKind, info.name, where + "given " + handleKindName(kind) + " " + std::to_string(handle));
        return;
    }
    if (existenceQuery(info.name) || (handle == 0 && zeroMeansNone(info.name, slot))) return;
    if (live(handle)) return;
    if (madeBefore(handle)) {
        ruleFault(Rule::RemovedBlipOrCamera, info.name, where + std::to_string(handle) + " was removed");
        return;
    }
    ruleFault(Rule::DeadHandle, info.name,
              where + (handle == 0 ? std::string("given 0") : std::to_string(handle) + " does not exist"));
}

// Outside (0) or inside (7 to 9), as the harness tells the state, the screen faded in (no entry or
// exit sequence half-way), no call on the phone and the phone put away: nothing of a mission, the
// tour, a sequence or a call should be held any more.
bool atRest(int state) { return (state == 0 || (state >= 7 && state <= 9)) && screenFadedIn() && bm::phonePutAway(); }

}  // namespace

const char* ruleName(Rule rule) { return kRuleNames[static_cast<int>(rule)]; }

bool ruleByName(std::string_view name, Rule& rule) {
    for (int k = 0; k < kRuleCount; ++k) {
        if (name == kRuleNames[k]) {
            rule = static_cast<Rule>(k);
            return true;
        }
    }
    return false;
}

// Rules the plug-in breaks because its prescribed behaviour needs it. Shown in the README.
const std::vector<AllowedRuleBreak>& allowedRuleBreaks() {
    // The subjects must equal the words checkSessionEndRules passes to ruleFault, letter for
    // letter. Without its entry here, each dictionary or asset of that sort would be reported at
    // every sweep that finds the script at rest.
    static const std::vector<AllowedRuleBreak> list = {
        {Rule::AssetNeverReleased, "animation dictionary",
         "the plug-in loads its animation dictionaries once and keeps them; the native table has no native "
         "to release one"},
        {Rule::AssetNeverReleased, "texture dictionary",
         "the contact picture's dictionary is loaded once and kept for the whole process; the native table "
         "has no native to release one"},
        {Rule::AssetNeverReleased, "particle asset",
         "the sale's flare asset is requested and kept; the native table has no native to release one"},
    };
    return list;
}

void ruleFault(Rule rule, std::string_view native, std::string detail) {
    // An allowed break leaves no trace, not even in `faults`, so it cannot meet an expectation:
    // expecting asset-never-released for a texture dictionary ends as "none came".
    if (allowed(rule, native)) return;
    RuleState& s = state();
    RuleFault fault{rule, std::string(native), std::move(detail), currentFrame()};
    s.faults.push_back(fault);
    // One fault uses up one expectation. With a rule expected twice and broken three times, the
    // first two faults are matched and the third is unexpected.
    for (auto it = s.expected.begin(); it != s.expected.end(); ++it) {
        if (*it == rule) {
            s.expected.erase(it);
            return;
        }
    }
    s.unexpected.push_back(std::move(fault));
}

const std::vector<RuleFault>& ruleFaults() { return state().faults; }

// Covers one later fault of the rule, whatever native raises it. A fault already recorded is not
// matched afterwards.
void expectRuleFault(Rule rule) { state().expected.push_back(rule); }

// Only reads the state, so it can be called repeatedly. An empty result means each fault was
// expected and each expectation was met.
std::vector<std::string> ruleProblems() {
    std::vector<std::string> out;
    for (const RuleFault& f : state().unexpected) {
        out.push_back("rule fault " + std::string(ruleName(f.rule)) + " in frame " + std::to_string(f.frame) + ": " +
                      f.native + " " + f.detail);
    }
    for (Rule rule : state().expected)
        out.push_back("expected a rule fault " + std::string(ruleName(rule)) + ", none came");
    return out;
}

void resetRules() { state() = RuleState{}; }

// Has to see the arguments before hideWrongKinds changes them; afterwards a wrong handle reads as
// 0 and would be reported as dead instead of as the wrong kind.
void checkHandleSlots(const NativeInfo& info, const std::uint64_t* args, int argc) {
    // Arguments beyond the catalogue's letters, and letters beyond the arguments given, go
    // unchecked.
    const int n = std::min(argc, static_cast<int>(info.handles.size()));
    for (int k = 0; k < n; ++k) {
        const char letter = info.handles[k];
        // These three letters mark slots that hold no handle. 'n' and '3' must be skipped before
        // the case test, which would take them for addresses.
        if (letter == '.' || letter == 'n' || letter == '3') continue;
        if (std::isupper(static_cast<unsigned char>(letter))) {
            // An upper-case letter passes the handle by value in the low 32 bits of the slot:
            // 0x00000000FFFFFFFF reads as -1.
            checkHandle(info, k, letter, static_cast<std::int32_t>(static_cast<std::uint32_t>(args[k])));
            continue;
        }
        const int* pointed = reinterpret_cast<const int*>(static_cast<std::uintptr_t>(args[k]));
        if (!pointed) {
            ruleFault(Rule::DeadHandle, info.name, "slot " + std::to_string(k) + " is a null address");
            continue;
        }
        checkHandle(info, k, letter, *pointed);
        // Comes on top of the check above, so one call can raise two faults, such as wrong-kind
        // and not-owned. An entity that is gone is only a dead handle.
        if (info.name.starts_with("DELETE_")) {
            const Entity* e = findEntity(*pointed);
            if (e && !heldByScript(*e))
                ruleFault(Rule::NotOwned, info.name, "entity " + std::to_string(*pointed) + " is not the script's");
        }
    }
}

// Swaps handles of the wrong kind for 0 and tells whether it changed any. `zeros` is indexed by
// slot, so it needs an entry for each slot looked at, and it must outlive the use of `args`.
bool hideWrongKinds(const NativeInfo& info, std::uint64_t* args, int argc, std::int32_t* zeros) {
    bool changed = false;
    const int n = std::min(argc, static_cast<int>(info.handles.size()));
    for (int k = 0; k < n; ++k) {
        const char letter = info.handles[k];
        if (letter == '.' || letter == 'n' || letter == '3') continue;
        const bool address = !std::isupper(static_cast<unsigned char>(letter));
        const int* pointed = address ? reinterpret_cast<const int*>(static_cast<std::uintptr_t>(args[k])) : nullptr;
        if (address && !pointed) continue;
        const int handle = address ? *pointed : static_cast<std::int32_t>(static_cast<std::uint32_t>(args[k]));
        const HandleKind kind = kindOfHandle(handle);
        // Dead handles of the right kind, and numbers of no known kind, are passed on as they are.
        if (handle == 0 || kind == HandleKind::None || kindFits(letter, kind) || allowed(Rule::WrongKind, info.name))
            continue;
        if (address) {
            // The slot is pointed at a spare zero instead of clearing the script's own variable,
            // which keeps its handle. Whatever is written through the address lands in `zeros`.
            zeros[k] = 0;
            args[k] = reinterpret_cast<std::uintptr_t>(&zeros[k]);
        } else {
            args[k] = 0;
        }
        changed = true;
    }
    return changed;
}

void checkAssetsLoaded(const NativeInfo& info, const std::uint64_t* args, int argc) {
    const std::string_view name = info.name;
    // A missing or null argument reads as an empty string, and a missing handle as 0, so the
    // checks below need no tests of their own.
    auto text = [&](int k) {
        const char* t = k < argc ? reinterpret_cast<const char*>(static_cast<std::uintptr_t>(args[k])) : nullptr;
        return std::string(t ? t : "");
    };
    auto handle = [&](int k) { return k < argc ? static_cast<std::int32_t>(static_cast<std::uint32_t>(args[k])) : 0; };
    if (name == "DRAW_SCALEFORM_MOVIE_FULLSCREEN" || name == "DRAW_SCALEFORM_MOVIE" ||
        name == "BEGIN_SCALEFORM_MOVIE_METHOD" || name == "CALL_SCALEFORM_MOVIE_METHOD") {
        if (!movieLoaded(handle(0)))
            ruleFault(Rule::AssetNotLoaded, name, "movie " + std::to_string(handle(0)) + " has not loaded");
    } else if (name == "DRAW_SPRITE") {
        const auto it = world().textureDictionaries.find(text(0));
        // Loaded from `loadedFrame` on: with 12 there, a draw in frame 11 is a fault and one in
        // frame 12 is not.
        if (it == world().textureDictionaries.end() || currentFrame() < it->second.loadedFrame)
            ruleFault(Rule::AssetNotLoaded, name, "texture dictionary " + text(0) + " has not loaded");
    } else if (name == "TASK_SYNCHRONIZED_SCENE" || name == "PLAY_SYNCHRONIZED_ENTITY_ANIM") {
        const std::string dictionary = text(name == "TASK_SYNCHRONIZED_SCENE" ? 2 : 3);
        if (!animDictLoaded(dictionary))
            ruleFault(Rule::AssetNotLoaded, name, "animation dictionary " + dictionary + " has not loaded");
    } else if (name == "START_PARTICLE_FX_LOOPED_AT_COORD") {
        const ParticleEffects& fx = world().particleEffects;
        const auto it = fx.assetLoadedFrame.find(fx.selectedAsset);
        // With no asset selected nothing is reported. The end test must stay ahead of
        // `it->second`, which is not valid for an asset never requested.
        if (!fx.selectedAsset.empty() && (fx.removedAssets.count(fx.selectedAsset) || it == fx.assetLoadedFrame.end() ||
                                          currentFrame() < it->second))
            ruleFault(Rule::AssetNotLoaded, name, "particle asset " + fx.selectedAsset + " has not loaded");
    } else if (name == "GET_FILENAME_FOR_AUDIO_CONVERSATION" || name == "DOES_TEXT_LABEL_EXIST") {
        // A label of a block still loading into its slot is not there yet. Labels of the game's
        // main text, or of blocks already loaded, read as always while another slot loads.
        const std::uint32_t asked = labelHash(text(0));
        for (const auto& [slot, block] : world().phone.textSlots) {
            if (block.loaded) continue;
            const auto it = world().phone.textBlocks.find(block.block);
            if (it == world().phone.textBlocks.end()) continue;
            for (const auto& [label, labelText] : it->second.labels) {
                if (labelHash(label) != asked) continue;
                ruleFault(Rule::AssetNotLoaded, name,
                          "label " + text(0) + " of text block " + block.block + " in slot " + std::to_string(slot) +
                              ", which has not loaded");
                // Leaves only the search of this block, so a label also held by another block
                // still loading raises a second fault.
                break;
            }
        }
    }
}

// Adds to the same log on each call, so running it twice records what is still held twice.
void checkSessionEndRules() {
    const int state = scriptStateNow();
    if (!atRest(state)) return;  // a mission or the tour holds what it uses
    const bool outside = state == 0;
    World& w = world();
    for (const auto& [handle, e] : w.entities) {
        // Negative `createdInState` values are left out, here and for blips.
        if (handle == w.playerPed || e.createdInState < 0 || !heldByScript(e)) continue;
        if (!outside && !isMissionState(e.createdInState)) continue;  // the premises' own, inside
        ruleFault(Rule::StillHeld, "entity",
                  std::string(handleKindName(handleKindOf(e.kind))) + " " + std::to_string(handle) + " of model " +
                      hex32(e.model) + " made in state " + std::to_string(e.createdInState));
    }
    for (const auto& [handle, b] : w.blips) {
        if (b.createdInState < 0) continue;
        // Outside, the premises' entrance blip (or the blips of the sites for sale), made outside,
        // stay; inside, the premises' own blips too.
        const bool premisesOwn = !isMissionState(b.createdInState);
        // Outside, a blip made in state 0 is still reported if it is attached to an entity, as is
        // one made in any other state.
        if (premisesOwn && (!outside || (b.entity == 0 && b.createdInState == 0))) continue;
        ruleFault(Rule::StillHeld, "blip",
                  "blip " + std::to_string(handle) + " of sprite " + std::to_string(b.sprite) + " made in state " +
                      std::to_string(b.createdInState));
    }
    for (const auto& [model, request] : w.streaming.models) {
        if (request.requests > 0 && !request.noLongerNeeded)
            ruleFault(Rule::AssetNeverReleased, "model", "model " + hex32(model) + " was requested and never released");
    }
    // Movies are judged only outside; inside, an unreleased one passes.
    for (const auto& [handle, movie] : w.movies) {
        if (!movie.released && outside)
            ruleFault(Rule::AssetNeverReleased, "movie", "movie " + movie.name + " was requested and never released");
    }
    // Each entry is reported, whatever its state. For these dictionaries and the particle assets
    // it is the allowed list that keeps the reports out of the log.
    for (const auto& [name, from] : animState().loadedFromFrame)
        ruleFault(Rule::AssetNeverReleased, "animation dictionary", name);
    for (const auto& [name, dict] : w.textureDictionaries)
        ruleFault(Rule::AssetNeverReleased, "texture dictionary", name);
    for (const auto& [name, frame] : w.particleEffects.assetLoadedFrame)
        ruleFault(Rule::AssetNeverReleased, "particle asset", name);
    for (const auto& [name, script] : w.phone.scripts) {
        if (script.requested)
            ruleFault(Rule::AssetNeverReleased, "script", "script " + name + " was requested and never released");
    }
    for (const auto& [id, until] : frontendState().lentSoundIds)
        ruleFault(Rule::AssetNeverReleased, "sound id",
                  "sound id " + std::to_string(id) + " was taken and never given back");
    for (const auto& [handle, cam] : cameraState().cameras)
        ruleFault(Rule::CameraNeverDestroyed, "camera", cam.name + " " + std::to_string(handle));
}

}  // namespace sim
