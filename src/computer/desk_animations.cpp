#include "computer/desk_animations.h"

#include <bit>
#include <cstdint>

#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "host/script_hook.h"
#include "premises/premises_entry.h"

namespace bm {
namespace {

constexpr const char* kOfficeDictionary = "anim@amb@office@boss@male@";

enum class Ending { HoldPose, ReleasePlayer };

struct DeskScene {
    const char* playerClip;
    const char* chairClip;
    bool clearTasksFirst;
    float untilPhase;
    bool keepPauseMenuClosed;
    Ending ending;
};

void play(const DeskScene& s) {
    const std::int32_t chair = premises().deskChair;
    const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, chair, 1);
    const GameVector rot = invoke<GameVector>(native::GET_ENTITY_ROTATION, chair, 2);
    loadAnimDict(kOfficeDictionary);
    const std::int32_t scene =
        invoke<std::int32_t>(native::CREATE_SYNCHRONIZED_SCENE, at.x, at.y, at.z, rot.x, rot.y, rot.z, 2);
    const std::int32_t ped = invoke<std::int32_t>(native::PLAYER_PED_ID);
    if (s.clearTasksFirst) invoke(native::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    invoke(native::TASK_SYNCHRONIZED_SCENE, ped, scene, kOfficeDictionary, s.playerClip, 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    invoke(native::PLAY_SYNCHRONIZED_ENTITY_ANIM, chair, scene, s.chairClip, kOfficeDictionary, 1.0f, -1.0f, 0,
           std::bit_cast<float>(0x4E88F400u));
    while (invoke<float>(native::GET_SYNCHRONIZED_SCENE_PHASE, scene) < s.untilPhase) {
        if (s.keepPauseMenuClosed) invoke(native::DISABLE_FRONTEND_THIS_FRAME);
        shv::scriptWait(1);
    }
    if (s.ending == Ending::HoldPose) {
        invoke(native::SET_SYNCHRONIZED_SCENE_RATE, scene, 0.0f);
    } else {
        invoke(native::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    }
}

}  // namespace

void sitDown() { play({"enter", "enter_chair", true, 0.98f, false, Ending::HoldPose}); }
void turnToComputer() { play({"computer_enter", "computer_enter_chair", true, 0.7f, false, Ending::HoldPose}); }
void standUp() { play({"exit", "exit_chair", true, 0.99f, false, Ending::ReleasePlayer}); }
void turnFromComputer() { play({"computer_exit", "computer_exit_chair", false, 0.98f, true, Ending::HoldPose}); }

}  // namespace bm
