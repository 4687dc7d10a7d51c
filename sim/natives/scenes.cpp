// Animation dictionaries and synchronized scenes.
#include <cmath>
#include <string>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/sync_scenes.h"

namespace sim {
namespace {

// Simulates loading animation dictionaries and playing synchronized scenes, with all state in one
// AnimState that resetAnimations fills with the known clips. A script requests a dictionary, waits
// until its load frame is reached, creates a scene and joins entities to it. No tick advances the
// scenes: findScene works out the phase from game time whenever a scene is looked up. Names that
// are unknown or played too early are noted in unknownNames.
constexpr double kPi = 3.14159265358979323846;

// Turns a point of the scene's frame by the scene's yaw.
Vec3 rotateByYaw(const Vec3& v, float yawDegrees) {
    // A yaw of 90 degrees turns the offset (0, -0.55) into (0.55, 0); z is kept.
    const double a = yawDegrees * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return Vec3{static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

void addDictionaries(AnimState& s) {
    // The office chair scenes: the player clips start in front of the chair.
    auto& office = s.dictionaries["anim@amb@office@boss@male@"];
    const struct {
        const char* clip;
        int lengthMs;
    } officeClips[] = {{"enter", 4200}, {"computer_enter", 2000}, {"computer_exit", 2000}, {"exit", 3500}};
    for (const auto& entry : officeClips) {
        // Each player clip gets a chair clip of equal length that starts at the scene's origin:
        // "enter" and "enter_chair" both last 4200 ms.
        office[entry.clip] = ClipInfo{entry.lengthMs, Vec3{0.0f, -0.55f, 0.0f}, 0.0f};
        office[std::string(entry.clip) + "_chair"] = ClipInfo{entry.lengthMs, Vec3{}, 0.0f};
    }
    office["idle"] = ClipInfo{6000, Vec3{}, 0.0f};

    s.dictionaries["mini@strip_club@idles@bouncer@base"]["base"] = ClipInfo{8000, Vec3{0.05f, 0.1f, 0.0f}, 3.0f};

    // The cutting tables of the warehouse's left-hand bench (its clips are not played here).
    s.dictionaries["anim@amb@business@coc@coc_unpack_cut_left@"]["coke_cut_v1_coccutter"] =
        ClipInfo{8000, Vec3{}, 0.0f};

    // The cutting tables: seven variants of one cycle, a clip for the cutter and one per prop.
    auto& cutting = s.dictionaries["anim@amb@business@coc@coc_unpack_cut@"];
    const char* parts[] = {"bakingsoda", "powderedmilk", "creditcard", "cokescoop", "cokebowl"};
    for (int v = 1; v <= 7; ++v) {
        const std::string base = "fullcut_cycle_v" + std::to_string(v);
        // The variants differ in length, from 9500 ms for v1 to 12500 ms for v7, and a variant's
        // props share the cutter's length.
        const int length = 9000 + 500 * v;
        cutting[base + "_cokecutter"] = ClipInfo{length, Vec3{0.12f, -0.35f, 0.0f}, 7.5f};
        for (const char* part : parts) cutting[base + "_" + part] = ClipInfo{length, Vec3{}, 0.0f};
    }
}

// Gives null if either the dictionary or the clip is unknown. The pointer leads into the shared
// state, so it must not be kept across resetAnimations.
const ClipInfo* findClip(const std::string& dictionary, const std::string& clip) {
    const auto& dicts = animState().dictionaries;
    auto d = dicts.find(dictionary);
    if (d == dicts.end()) return nullptr;
    auto cl = d->second.find(clip);
    return cl == d->second.end() ? nullptr : &cl->second;
}

// Keeps each name once, in the order first met, so a script that repeats a bad request every frame
// does not grow the list.
void noteUnknown(const std::string& name) {
    auto& names = animState().unknownNames;
    for (const auto& known : names) {
        if (known == name) return;
    }
    names.push_back(name);
}

void bringUpToDate(SyncScene& scene) {
    const std::int32_t now = gameTime();
    // A length of 0 means no known clip has joined yet; the phase then stands still, and the
    // division below is never by zero.
    if (scene.lengthMs > 0 && now > scene.phaseTime) {
        // At rate 1, 2100 ms of a 4200 ms scene add 0.5 to the phase.
        double phase = scene.phase + static_cast<double>(now - scene.phaseTime) * scene.rate / scene.lengthMs;
        if (scene.looped) {
            // A looped phase of 1.25 wraps to 0.25, while an unlooped one stops at 1.
            phase = std::fmod(phase, 1.0);
        } else if (phase > 1.0) {
            phase = 1.0;
        }
        scene.phase = phase;
    }
    // Moved on even when the phase was not, so time spent without a length is not counted later.
    scene.phaseTime = now;
}

// Adds a member to a scene; peds are placed where their clip starts.
void join(NativeCall& c, int entity, int sceneId, const std::string& dictionary, const std::string& clip, bool isPed) {
    // Looked up before the length is set below, which brings the scene's clock up to now and lets
    // its first clip start at the phase it had.
    SyncScene* scene = findScene(sceneId);
    const ClipInfo* info = findClip(dictionary, clip);
    if (!info) noteUnknown(dictionary + "/" + clip);
    // Playing too early is only noted; the join still goes ahead.
    if (!animDictLoaded(dictionary)) noteUnknown(dictionary + " (played before it was loaded)");
    if (!scene) return;
    // Keeps an entity in one scene at a time, and stops it being listed twice when it joins the
    // same scene again.
    leaveScenes(entity);
    scene->members.push_back(SceneMember{entity, dictionary, clip, isPed});
    // The first known clip sets the length for the whole scene; later members do not change it.
    if (info && scene->lengthMs == 0) scene->lengthMs = info->lengthMs;
    if (isPed && info) {
        if (Entity* e = findEntity(entity)) {
            // In a scene with yaw 90, a ped joining with "enter" is put 0.55 units towards +x from
            // the scene's origin. Props are not moved.
            const Vec3 off = rotateByYaw(info->startOffset, scene->rotation.z);
            e->position = Vec3{scene->position.x + off.x, scene->position.y + off.y, scene->position.z + off.z};
            e->rotation = Vec3{scene->rotation.x, scene->rotation.y, scene->rotation.z + info->startYaw};
        }
    }
    (void)c;
}

}  // namespace

AnimState& animState() {
    static AnimState state;
    return state;
}

// Drops all scenes, load stamps and noted names along with the old clips, so pointers into the old
// state are no longer valid.
void resetAnimations() {
    AnimState& s = animState();
    s = AnimState{};
    addDictionaries(s);
}

bool animDictLoaded(const std::string& name) {
    const auto& loaded = animState().loadedFromFrame;
    auto it = loaded.find(name);
    return it != loaded.end() && currentFrame() >= it->second;
}

// Settles the phase up to now before returning the scene, so callers read a current phase and can
// change rate or looping from this moment on.
SyncScene* findScene(int id) {
    auto& scenes = animState().scenes;
    auto it = scenes.find(id);
    if (it == scenes.end()) return nullptr;
    bringUpToDate(it->second);
    return &it->second;
}

// Leaves sceneId untouched if the entity is in no scene. The pointer lasts only until that scene's
// member list changes.
const SceneMember* sceneMemberOf(int entity, int* sceneId) {
    const SceneMember* found = nullptr;
    for (const auto& [id, scene] : animState().scenes) {
        for (const SceneMember& m : scene.members) {
            if (m.entity == entity) {
                found = &m;
                if (sceneId) *sceneId = id;
            }
        }
    }
    return found;
}

void leaveScenes(int entity) {
    for (auto& [id, scene] : animState().scenes) {
        std::erase_if(scene.members, [&](const SceneMember& m) { return m.entity == entity; });
    }
}

void registerSceneNatives() {
    namespace n = bm::native;
    setHandler(n::REQUEST_ANIM_DICT, [](NativeCall& c) {
        const std::string name = c.str(0);
        AnimState& s = animState();
        if (s.removedDictionaries.count(name)) return;
        if (!s.dictionaries.count(name)) {
            noteUnknown(name);  // the game has no such dictionary: it never loads
            return;
        }
        // Only the first request sets the frame, so asking again every frame does not delay it:
        // requested at frame 100 with loadFrames 3, it is loaded from frame 103.
        if (!s.loadedFromFrame.count(name)) s.loadedFromFrame[name] = currentFrame() + s.loadFrames;
    });
    setHandler(n::HAS_ANIM_DICT_LOADED, [](NativeCall& c) { c.retBool(animDictLoaded(c.str(0))); });
    setHandler(n::GET_ANIM_INITIAL_OFFSET_ROTATION, [](NativeCall& c) {
        const ClipInfo* info = findClip(c.str(0), c.str(1));
        if (!info) noteUnknown(c.str(0) + "/" + c.str(1));
        const float yaw = info ? info->startYaw : 0.0f;
        // Only the clip's yaw is added; an unknown clip returns the given rotation unchanged.
        c.retVec(c.f(5), c.f(6), c.f(7) + yaw);
    });
    setHandler(n::GET_ANIM_INITIAL_OFFSET_POSITION, [](NativeCall& c) {
        const ClipInfo* info = findClip(c.str(0), c.str(1));
        if (!info) noteUnknown(c.str(0) + "/" + c.str(1));
        // Uses the same turn as join, so a ped sent to this point already stands where its clip
        // will place it.
        const Vec3 off = info ? rotateByYaw(info->startOffset, c.f(7)) : Vec3{};
        c.retVec(c.f(2) + off.x, c.f(3) + off.y, c.f(4) + off.z);
    });
    setHandler(n::CREATE_SYNCHRONIZED_SCENE, [](NativeCall& c) {
        AnimState& s = animState();
        const int id = s.nextScene++;
        SyncScene scene;
        scene.position = Vec3{c.f(0), c.f(1), c.f(2)};
        scene.rotation = Vec3{c.f(3), c.f(4), c.f(5)};
        scene.rotationOrder = c.i(6);
        // Starts the clock at creation, so game time before the scene existed never enters its
        // phase.
        scene.phaseTime = gameTime();
        s.scenes.emplace(id, scene);
        c.ret(id);
    });
    setHandler(n::TASK_SYNCHRONIZED_SCENE, [](NativeCall& c) { join(c, c.i(0), c.i(1), c.str(2), c.str(3), true); });
    // This native takes the clip before the dictionary, the reverse of TASK_SYNCHRONIZED_SCENE,
    // hence the swapped indices.
    setHandler(n::PLAY_SYNCHRONIZED_ENTITY_ANIM,
               [](NativeCall& c) { join(c, c.i(0), c.i(1), c.str(3), c.str(2), false); });
    setHandler(n::SET_SYNCHRONIZED_SCENE_LOOPED, [](NativeCall& c) {
        if (SyncScene* scene = findScene(c.i(0))) scene->looped = c.b(1);
    });
    setHandler(n::SET_SYNCHRONIZED_SCENE_RATE, [](NativeCall& c) {
        // The time already played was counted at the old rate; setting 0 halfway through holds the
        // phase at 0.5.
        if (SyncScene* scene = findScene(c.i(0))) scene->rate = c.f(1);
    });
    setHandler(n::GET_SYNCHRONIZED_SCENE_PHASE, [](NativeCall& c) {
        const SyncScene* scene = findScene(c.i(0));
        c.retFloat(scene ? static_cast<float>(scene->phase) : 0.0f);
    });
}

}  // namespace sim
