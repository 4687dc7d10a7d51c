/*
 * Runs the four desk scenes through one routine, play, which ties the player and the chair to the
 * same synchronized scene and waits for it to reach a given phase. The public functions differ
 * only in the clips and settings they pass. Three of them leave the player frozen in the last
 * pose, ready for the next scene; standing up hands the player back.
 */
#include "computer/desk_animations.h"

#include <cstdint>

#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "host/script_hook.h"

namespace bm {
namespace {

constexpr const char* kOfficeDictionary = "anim@amb@office@boss@male@";

enum class Ending { HoldPose, ReleasePlayer };

struct DeskScene {
    const char* playerClip;
    const char* chairClip;
    bool clearTasksFirst;
    // Scene progress, from 0 to 1, at which the wait ends; 0.7 stops at 70 percent of the
    // animation.
    float untilPhase;
    bool keepPauseMenuClosed;
    Ending ending;
};

bool play(std::int32_t chair, const DeskScene& s) {
    // No chair (none made yet, or its model never loaded) or no animations: a scene without them would put the
    // player where no chair stands, so the player stays as they are.
    if (chair == 0 || chair == -1) return false;
    // The scene is placed at the chair's own position and rotation, so both clips line up with
    // where it stands.
    const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, chair, 1);
    const GameVector rot = invoke<GameVector>(native::GET_ENTITY_ROTATION, chair, 2);
    if (!loadAnimDict(kOfficeDictionary)) return false;
    const std::int32_t scene =
        invoke<std::int32_t>(native::CREATE_SYNCHRONIZED_SCENE, at.x, at.y, at.z, rot.x, rot.y, rot.z, 2);
    const std::int32_t ped = invoke<std::int32_t>(native::PLAYER_PED_ID);
    if (s.clearTasksFirst) invoke(native::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    invoke(native::TASK_SYNCHRONIZED_SCENE, ped, scene, kOfficeDictionary, s.playerClip, 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    invoke(native::PLAY_SYNCHRONIZED_ENTITY_ANIM, chair, scene, s.chairClip, kOfficeDictionary, 1.0f, -1.0f, 0,
           1000.0f);
    while (invoke<float>(native::GET_SYNCHRONIZED_SCENE_PHASE, scene) < s.untilPhase) {
        if (s.keepPauseMenuClosed) invoke(native::DISABLE_FRONTEND_THIS_FRAME);
        // Yields to the game so the scene can advance; without it the phase would never change.
        shv::scriptWait(1);
    }
    if (s.ending == Ending::HoldPose) {
        // Rate 0 stops the scene where it is, so the pose holds after the return.
        invoke(native::SET_SYNCHRONIZED_SCENE_RATE, scene, 0.0f);
    } else {
        invoke(native::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    }
    return true;
}

}  // namespace

bool sitDown(std::int32_t chair) { return play(chair, {"enter", "enter_chair", true, 0.98f, false, Ending::HoldPose}); }
bool turnToComputer(std::int32_t chair) {
    return play(chair, {"computer_enter", "computer_enter_chair", true, 0.7f, false, Ending::HoldPose});
}
bool standUp(std::int32_t chair) {
    return play(chair, {"exit", "exit_chair", true, 0.99f, false, Ending::ReleasePlayer});
}
bool turnFromComputer(std::int32_t chair) {
    // The app closes on controls read as held down, so they may still be pressed here; the
    // frontend is therefore disabled anew on each pass.
    return play(chair, {"computer_exit", "computer_exit_chair", false, 0.98f, true, Ending::HoldPose});
}

}  // namespace bm
