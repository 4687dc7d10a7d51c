#include "premises/workers.h"

#include "business/business_state.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/enciphered_text.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "host/random.h"
#include "premises/guards.h"
#include "premises/staff.h"

namespace bm {
namespace {

constexpr std::uint32_t kWorkerModel = 0x4B657AF8u;

// A place at the tables. The position and rotation are where the worker's clip starts, with
// rotation.z also the heading the ped is created with; the predicate decides from the business
// state whether the place is filled.
struct WorkerPlace {
    Vector3 position;
    Vector3 rotation;
    bool (*present)(const BusinessState&);
};

// Producing without upgrades fills three places, with the personal upgrade five, with both
// upgrades eight. The first place asks only for the equipment upgrade, so it is filled even when
// nothing is produced.
const WorkerPlace kPlaces[] = {
    {{1095.1484f, -3194.8198f, -38.99347f},
     {1e-06f, 0.0f, -178.51889f},
     [](const BusinessState& b) { return b.equipmentUpgrade; }},
    {{1095.4397f, -3196.5981f, -38.99347f},
     {1e-06f, 0.0f, 0.674958f},
     [](const BusinessState& b) { return b.producing; }},
    {{1090.3651f, -3196.657f, -38.99347f},
     {1e-06f, 0.0f, -3.898348f},
     [](const BusinessState& b) { return b.producing; }},
    {{1093.6724f, -3196.67f, -38.99347f},
     {1e-06f, 0.0f, -2.682381f},
     [](const BusinessState& b) { return b.producing; }},
    {{1102.0082f, -3193.7678f, -38.99343f},
     {-0.000295f, -0.001082f, 1.043778f},
     [](const BusinessState& b) { return b.producing && b.personalUpgrade; }},
    {{1092.6642f, -3194.8372f, -38.99347f},
     {1e-06f, 0.0f, -178.2072f},
     [](const BusinessState& b) { return b.producing && b.personalUpgrade; }},
    {{1099.6343f, -3194.3486f, -38.993435f},
     {-0.000294f, 2e-06f, 91.55171f},
     [](const BusinessState& b) { return b.producing && b.personalUpgrade && b.equipmentUpgrade; }},
    {{1090.236f, -3194.8252f, -38.99347f},
     {1e-06f, 0.0f, -179.95824f},
     [](const BusinessState& b) { return b.producing && b.personalUpgrade && b.equipmentUpgrade; }},
};

// The animated props of a worker, with the suffix of their clip; the board (third) is static.
struct PropKind {
    std::uint32_t model;
    const char* clipSuffix;  // null: frozen 0.6 m ahead of the worker, not in the scene
};

// createWorker walks this table by index with a fixed count of six, so a new prop needs the loops
// and the local array changed with it.
const PropKind kProps[] = {
    {0xB47F0EC8u, "bakingsoda"}, {0xD84CC473u, "powderedmilk"}, {0xF3FD2200u, nullptr},
    {0xB38E647Cu, "creditcard"}, {0x15638480u, "cokescoop"},    {0x4622804Eu, "cokebowl"},
};

void createWorker(const WorkerPlace& place) {
    Workers& w = workers();
    // The worker and each prop join the lists in the step that makes them, so a fault in what
    // follows still leaves them to removeWorkers; one the game would not make (its model never
    // loaded) is left out.
    const std::int32_t ped = createPed(kWorkerModel, place.position, place.rotation.z, w.workerPeds.emplace_back());
    if (ped == 0) {
        w.workerPeds.pop_back();  // this place stays empty
        return;
    }
    markMissionEntity(ped);
    makePassive(ped);
    const std::string base = "fullcut_cycle_v" + std::to_string(1 + randomInt(6));

    const std::size_t first = w.workerProps.size();
    for (int k = 0; k < 6; ++k) {
        if (kProps[k].clipSuffix) {
            markMissionEntity(createObject(kProps[k].model, place.position, Vector3(-1.0f, 0.0f, 0.0f),
                                           w.workerProps.emplace_back()));
        } else {
            const Vector3 ahead(
                invoke<GameVector>(native::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, ped, 0.0f, 0.6f, 0.03f));
            const std::int32_t prop = markMissionEntity(
                createObject(kProps[k].model, ahead, Vector3(-1.0f, 0.0f, 0.0f), w.workerProps.emplace_back()));
            if (prop != 0) invoke(native::FREEZE_ENTITY_POSITION, prop, 1);
        }
    }

    const std::string& dictionary = cuttingDictionary();
    if (!loadAnimDict(dictionary)) return;  // the worker stands at the table without the cycle
    const std::string cutterClip = base + "_cokecutter";
    const std::int32_t scene = sceneAtClipStart(place.position, place.rotation, dictionary, cutterClip);
    invoke(native::TASK_SYNCHRONIZED_SCENE, ped, scene, dictionary, cutterClip, 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    for (int k = 0; k < 6; ++k) {
        const std::int32_t prop = w.workerProps[first + static_cast<std::size_t>(k)];
        if (!kProps[k].clipSuffix || prop == 0) continue;
        const std::string clip = base + "_" + kProps[k].clipSuffix;
        invoke(native::PLAY_SYNCHRONIZED_ENTITY_ANIM, prop, scene, clip, dictionary, 1.0f, -1.0f, 0, 1000.0f);
    }
    invoke(native::SET_SYNCHRONIZED_SCENE_LOOPED, scene, 1);
}

}  // namespace

const std::string& cuttingDictionary() { return BM_TEXT("anim@amb@business@coc@coc_unpack_cut@"); }

void removeWorkers() {
    Workers& w = workers();
    if (w.workerPeds.empty() && premisesGuard().ped == 0) return;
    // An entry of 0 is a prop the game did not make: nothing to delete.
    for (std::int32_t& ped : w.workerPeds) {
        if (ped != 0) invoke(native::DELETE_PED, &ped);
    }
    deletePremisesGuard();  // made after the workers, so deleted after them
    for (std::int32_t& prop : w.workerProps) {
        if (prop != 0) invoke(native::DELETE_OBJECT, &prop);
    }
    w.workerPeds.clear();
    w.workerProps.clear();
}

void populateWorkers() {
    // Comes before the set-up check, so a pending set-up leaves the premises empty, without a
    // guard as well, and repeated calls do not double the staff.
    removeWorkers();
    const BusinessState& b = business();
    if (b.firstTime) return;
    for (const WorkerPlace& place : kPlaces) {
        if (place.present(b)) createWorker(place);
    }
    createPremisesGuard();
}

}  // namespace bm
