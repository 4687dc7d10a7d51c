#include "premises/premises_entry.h"

#include "business/business_state.h"
#include "business/production.h"
#include "computer/business_app.h"
#include "computer/desk_animations.h"
#include "host/asset_loading.h"
#include "host/cash.h"
#include "host/enciphered_text.h"
#include "host/entity_creation.h"
#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/nearest_object.h"
#include "host/player_control.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "host/state_table.h"
#include "premises/interior.h"
#include "premises/workers.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"
#include "ui/widget_rows.h"

namespace bm {
namespace {

constexpr const char* kPlacement = "bkr_biker_interior_placement_interior_4_biker_dlc_int_ware03_milo_";
constexpr Vector3 kInteriorQueryPoint(1093.6f, -3196.6f, -38.5f);
constexpr Vector3 kArrivalPoint(1088.6088f, -3188.1643f, -38.993473f);
constexpr Vector3 kArrivalRotation(0.0f, -0.0f, -178.23659f);
constexpr Vector3 kExitPoint(1088.6377f, -3187.5063f, -38.99347f);
constexpr Vector3 kExitMarker(1088.6377f, -3187.5063f, -39.49347f);
constexpr Vector3 kComputerPromptPoint(1087.244f, -3194.306f, -38.993465f);
constexpr Vector3 kComputerSearchPoint(1086.5209f, -3194.282f, -39.1941f);
constexpr std::uint32_t kComputerModel = 0x16F21C62u;
constexpr std::uint32_t kChairModel = 0xB3C95BD7u;
constexpr Vector3 kChairPosition(1087.5968f, -3194.514f, -39.3902f);
constexpr Vector3 kChairRotation(0.0f, 0.0f, -133.9995f);
constexpr std::uint32_t kArrivalMotionState = 0xD827C3DBu;

constexpr std::uint32_t kHelpPurchaseView = 0xAAAC2442u;
constexpr std::uint32_t kHelpEntrance = 0x6D96BA1Fu;
constexpr std::uint32_t kHelpExit = 0x2EBBB244u;
constexpr std::uint32_t kHelpComputer = 0xA6C330A5u;
constexpr std::uint32_t kHelpSeated = 0x60B4288Au;

constexpr int kControlContext = 51;
constexpr int kControlUseComputer = 201;
constexpr int kControlStandUp = 225;

struct SplinePoint {
    Vector3 position;
    Vector3 rotation;
};

struct TourShot {
    SplinePoint from;
    SplinePoint to;
    std::uint32_t help;
};

const TourShot kTourShots[3] = {
    {{{1086.8604f, -3188.743f, -37.983074f}, {0.0f, -0.0f, -144.88846f}},
     {{1087.0367f, -3191.3867f, -38.152996f}, {0.0f, -0.0f, -123.58092f}},
     0xFBBCC87Bu},
    {{{1091.9347f, -3195.7402f, -38.737244f}, {0.0f, 0.0f, 89.0f}},
     {{1095.087f, -3195.73f, -38.7662f}, {0.0f, 0.0f, 89.43222f}},
     0x3FCF509Fu},
    {{{1087.2445f, -3193.5962f, -38.92142f}, {0.0f, -0.0f, 130.13914f}},
     {{1086.9388f, -3193.7615f, -39.013943f}, {0.0f, -0.0f, 135.94032f}},
     0x1F0E0F1Du},
};

bool justPressed(int control) { return invoke<bool>(native::IS_CONTROL_JUST_PRESSED, 0, control); }

float distanceFromPlayer(const Vector3& point) { return distanceTo(runtime().playerPosition, point); }

// The reference writes -1 back into the shared record, which is how restoreGameView knows that no
// camera is left to destroy.
void destroyTourCamera() {
    std::int32_t& cam = premises().tourCamera;
    invoke(native::SET_CAM_ACTIVE, cam, 0);
    invoke(native::DESTROY_CAM, cam, 1);
    cam = -1;
}

// The end of a tour: the player shown again, the game's own camera and the HUD back.
void restoreGameView() {
    invoke(native::SET_ENTITY_VISIBLE, invoke<std::int32_t>(native::PLAYER_PED_ID), 1, 0);
    // A fault can bring leavePremisesAfterFault here when there is no tour camera, for instance
    // from the desk.
    if (premises().tourCamera != -1) destroyTourCamera();
    invoke(native::RENDER_SCRIPT_CAMS, 0, 0, 0, 1, 0, 0);
    setHudAndRadar(true);
}

// Overwrites the stored camera handle, so the former camera must be destroyed first. The start
// node gets a duration of 0 and the end node 5000 ms, which makes the camera glide from one to the
// other in five seconds.
void createTourShot(const TourShot& shot) {
    const std::int32_t cam = invoke<std::int32_t>(native::CREATE_CAM, "DEFAULT_SPLINE_CAMERA", 0);
    for (const SplinePoint* node : {&shot.from, &shot.to}) {
        invoke(native::ADD_CAM_SPLINE_NODE, cam, node->position.x, node->position.y, node->position.z, node->rotation.x,
               node->rotation.y, node->rotation.z, node == &shot.from ? 0 : 5000, 3, 2);
    }
    invoke(native::SET_CAM_SPLINE_PHASE, cam, 0.0f);
    invoke(native::SET_CAM_FOV, cam, 65.0f);
    invoke(native::SET_CAM_ACTIVE, cam, 1);
    premises().tourCamera = cam;
}

// Asks about the entity and does not rely on the handle's value, so it can be called with no
// chair, with -1 or 0 stored, or twice in a row.
void deleteChairIfPresent() {
    std::int32_t& chair = premises().deskChair;
    if (invoke<bool>(native::DOES_ENTITY_EXIST, chair)) invoke(native::DELETE_ENTITY, &chair);
}

// The walking state and second of forward input with which the player arrives on either side.
void walkIn(std::int32_t ped) {
    invoke(native::FORCE_PED_MOTION_STATE, ped, kArrivalMotionState, 1, 0, 0);
    invoke(native::SIMULATE_PLAYER_INPUT_GAIT, invoke<std::int32_t>(native::PLAYER_ID), 1.0f, 1000, 0.5f, 1, 0, 0);
}

void placeEntity(std::int32_t entity, const Vector3& position, const Vector3& rotation) {
    invoke(native::SET_ENTITY_COORDS, entity, position.x, position.y, position.z, 1, 0, 0, 0);
    forgetPlayerPosition();  // the player may be the one moved
    invoke(native::SET_ENTITY_ROTATION, entity, rotation.x, rotation.y, rotation.z, 2, 1);
}

void entranceStep() {
    const Transform& door = business().site.entrance;
    drawMarker(Vector3(door.position.x, door.position.y, door.position.z - 0.5f), 0.5f, 0.5f,
               makeColour(255, 255, 255, 255));
    if (distanceFromPlayer(door.position) < 0.5f) {
        showHelpLabel(kHelpEntrance);
        if (justPressed(kControlContext)) {
            setPlayerControl(false);
            invoke(native::ON_ENTER_MP);
            enterPremises(
                [] {
                    BusinessState& b = business();
                    if (b.entranceBlip != 0) removeBlip(b.entranceBlip);
                    b.entranceBlip = 0;
                    runtime().scriptState = state::kInside;
                },
                [] { setPlayerControl(true); });
        }
    }
}

// The first and second shots: a shot holds for 5001 ms, then the next one takes its place in the
// state `next`.
void tourShotStep(int shot, state::State next) {
    setHudAndRadar(false);
    showHelpLabel(kTourShots[shot].help);
    // One millisecond more than the 5000 ms of the shot's end node, so the camera has finished its
    // move before the cut.
    if (elapsed(runtime().stateTimer) >= 5001) {
        destroyTourCamera();
        // `shot` may only be 0 or 1 here, because the entry after it is read from an array of
        // three; lastShotStep handles index 2.
        createTourShot(kTourShots[shot + 1]);
        startTimer(runtime().stateTimer);
        runtime().scriptState = next;
    }
}

void insideStep() {
    const BusinessState& b = business();
    Premises& p = premises();
    if (b.pendingSupplies == -1 && b.pendingDelivery < 0.0f) {
        drawMarker(kExitMarker, 0.5f, 0.5f, makeColour(255, 255, 255, 255));
        if (distanceFromPlayer(kExitPoint) < 0.5f) {
            showHelpLabel(kHelpExit);
            if (justPressed(kControlContext)) {
                leavePremises();
                runtime().scriptState = state::kOutside;
            }
        }
    }
    // Asked each frame until the computer is found and its blip made (the interior may not have
    // streamed it in yet).
    const std::int32_t computer = p.computerBlip == 0 ? nearestObjectOfModel(kComputerModel, kComputerSearchPoint) : -1;
    if (computer != -1) {
        const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, computer, 1);
        // A blip the game would not make (its pools full) is asked for again the next frame.
        const std::int32_t blip = MapBlip::atPoint(Vector3(at)).sprite(606).name("MP_CLUB_HUB_PC").handle();
        if (blip != 0) p.computerBlip = blip;
    }
    refreshStockRows();
    if (distanceFromPlayer(kComputerPromptPoint) < 1.0f) {
        showHelpLabel(kHelpComputer);
        if (justPressed(kControlContext)) {
            if (sitDown(premises().deskChair)) runtime().scriptState = state::kAtDesk;
        }
    }
}

void seatedStep() {
    refreshStockRows();
    showHelpLabel(kHelpSeated);
    if (justPressed(kControlUseComputer)) {
        turnToComputer(premises().deskChair);
        openApp();
        invoke(native::SET_AUDIO_FLAG, BM_TEXT("LoadMPData"), 1);
        // runPremisesState has no case for kInApp, so these handlers do nothing until the state
        // comes back to one of theirs.
        runtime().scriptState = state::kInApp;
    }
    if (justPressed(kControlStandUp)) {
        standUp(premises().deskChair);
        runtime().scriptState = state::kInside;
    }
}

// The site seen from outside for 2500 ms after the purchase, then the tour enters the premises
// with its first shot.
void purchaseViewStep() {
    setHudAndRadar(false);
    showHelpLabel(kHelpPurchaseView);
    if (elapsed(runtime().stateTimer) > 2500) {
        // Set before the blocking entry, so that a fault during it counts as later than the
        // purchase view and leavePremisesAfterFault takes the player back to the door.
        runtime().scriptState = state::kTourEntering;
        // startTourCamera swaps the cameras while the screen is dark. The timer starts only in the
        // second callback, after the fade in, so the seconds spent entering are not taken off the
        // first shot.
        enterPremises(startTourCamera, [] {
            setHudAndRadar(false);
            startTimer(runtime().stateTimer);
            runtime().scriptState = state::kTourFirstShot;
        });
    }
}

// The third shot holds like the others; no shot follows it.
void lastShotStep() {
    setHudAndRadar(false);
    showHelpLabel(kTourShots[2].help);
    if (elapsed(runtime().stateTimer) >= 5001) {
        startTimer(runtime().stateTimer);
        runtime().scriptState = state::kTourEnd;
    }
}

void tourEndStep() {
    restoreGameView();
    // Control has been off since buySite took it; the tour gives it back here.
    setPlayerControl(true);
    runtime().scriptState = state::kInside;
}

void runPremisesState(std::int32_t current) {
    switch (current) {
        case state::kPurchaseView:
            purchaseViewStep();
            break;
        case state::kTourFirstShot:
            tourShotStep(0, state::kTourSecondShot);
            break;
        case state::kTourSecondShot:
            tourShotStep(1, state::kTourThirdShot);
            break;
        case state::kTourThirdShot:
            lastShotStep();
            break;
        case state::kTourEnd:
            tourEndStep();
            break;
        case state::kInside:
            insideStep();
            break;
        case state::kAtDesk:
            seatedStep();
            break;
        default:
            // kTourEntering is only ever seen inside the purchase view's step, while the entry
            // sequence blocks the script.
            break;
    }
}

// The player died inside: everything shown inside goes, the state stays where it was.
void tearDownInside() {
    Premises& p = premises();
    clearRows();
    releaseAppMovie();
    removeWorkers();
    if (p.computerBlip != 0) invoke(native::SET_BLIP_DISPLAY, p.computerBlip, 0);
    deleteChairIfPresent();
}

}  // namespace

void enterPremises(const std::function<void()>& onInside, const std::function<void()>& onDone) {
    invoke(native::DO_SCREEN_FADE_OUT, 1500);
    shv::scriptWait(1500);

    invoke(native::SET_INSTANCE_PRIORITY_MODE, 1);
    invoke(native::ON_ENTER_MP);
    invoke(native::REQUEST_IPL, kPlacement);
    Premises& p = premises();
    p.premisesInterior = invoke<std::int32_t>(native::GET_INTERIOR_AT_COORDS, kInteriorQueryPoint.x,
                                              kInteriorQueryPoint.y, kInteriorQueryPoint.z);
    invoke(native::DISABLE_INTERIOR, p.premisesInterior, 1);
    invoke(native::PIN_INTERIOR_IN_MEMORY, p.premisesInterior);
    invoke(native::DISABLE_INTERIOR, p.premisesInterior, 0);
    invoke(native::SET_INSTANCE_PRIORITY_MODE, 0);

    clearRows();
    shv::scriptWait(1);
    buildStockRows();
    shv::scriptWait(200);
    applyEntitySets(p.premisesInterior);

    const std::int32_t ped = invoke<std::int32_t>(native::PLAYER_PED_ID);
    placeEntity(ped, kArrivalPoint, kArrivalRotation);
    onInside();

    deleteChairIfPresent();
    // Kept from its creation on: a fault in its set-up still leaves it to be deleted.
    createObject(kChairModel, kChairPosition, kChairRotation, p.deskChair);
    if (p.deskChair != 0) invoke(native::FREEZE_ENTITY_POSITION, p.deskChair, 1);  // 0: its model never loaded

    walkIn(ped);
    populateWorkers();

    const std::int32_t player = invoke<std::int32_t>(native::PLAYER_ID);
    invoke(native::SET_PLAYER_WANTED_LEVEL, player, 0, 0);
    invoke(native::SET_PLAYER_WANTED_LEVEL_NOW, player, 0);
    shv::scriptWait(1);
    invoke(native::SET_MAX_WANTED_LEVEL, 0);
    setWeaponSwitching(false);

    invoke(native::DO_SCREEN_FADE_IN, 1500);
    shv::scriptWait(1500);

    bookPendingDelivery();
    onDone();
}

void leavePremises() {
    setPlayerControl(false);
    clearRows();

    invoke(native::DO_SCREEN_FADE_OUT, 1000);
    // An open business app stays drawn as the screen darkens.
    holdAppOnScreen(1000);

    removeWorkers();
    releaseAppMovie();
    Premises& p = premises();
    if (p.computerBlip != 0) invoke(native::SET_BLIP_DISPLAY, p.computerBlip, 0);

    const std::int32_t ped = invoke<std::int32_t>(native::PLAYER_PED_ID);
    invoke(native::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    deleteChairIfPresent();

    invoke(native::SET_MAX_WANTED_LEVEL, 5);
    setWeaponSwitching(true);

    const Transform& door = business().site.entrance;
    placeEntity(ped, door.position, door.rotation);
    walkIn(ped);

    shv::scriptWait(100);
    invoke(native::DO_SCREEN_FADE_IN, 1000);
    shv::scriptWait(1000);
    invoke(native::CLEAR_PED_TASKS, ped);
    setPlayerControl(true);
}

void leavePremisesAfterFault(std::int32_t faultState) {
    restoreGameView();
    // The purchase view is shown from outside: the player still stands at the door.
    if (faultState > state::kPurchaseView) leavePremises();
}

void startTourCamera() {
    invoke(native::SET_ENTITY_VISIBLE, invoke<std::int32_t>(native::PLAYER_PED_ID), 0, 0);
    // Expects the purchase view's camera in premises().tourCamera and replaces it with the first
    // shot. Rendering of script cameras, switched on by buySite, stays on through the tour until
    // restoreGameView ends it.
    destroyTourCamera();
    createTourShot(kTourShots[0]);
    setHudAndRadar(false);
}

const StateSteps kPremisesSteps = {"premises", state::kPurchaseView, state::kAtDesk, runPremisesState};

bool updateOwnedPremises() {
    ScriptRuntime& rt = runtime();
    Premises& p = premises();
    BusinessState& b = business();

    const bool inside = rt.scriptState == state::kInside || rt.scriptState == state::kAtDesk;
    const bool dead = inside && invoke<std::int32_t>(native::GET_ENTITY_HEALTH, rt.playerPed) == 0;
    if (dead) {
        tearDownInside();
        p.diedInside = true;
    } else if (p.diedInside && inside) {
        // The game has brought the player back to life outside (or reloaded): the premises are
        // no longer around the player, so the state returns to the door and the limits the
        // entry set are lifted.
        p.diedInside = false;
        invoke(native::SET_MAX_WANTED_LEVEL, 5);
        setWeaponSwitching(true);
        rt.scriptState = state::kOutside;
    }

    if (rt.scriptState != state::kInside && p.computerBlip != 0) {
        removeBlip(p.computerBlip);
        p.computerBlip = 0;
    }

    if (rt.scriptState != state::kOutside) {
        if (b.entranceBlip != 0) {
            removeBlip(b.entranceBlip);
            b.entranceBlip = 0;
        }
    } else {
        if (b.entranceBlip == 0) {
            const Vector3& door = b.site.entrance.position;
            // A blip the game would not make (its pools full) is asked for again the next frame.
            const std::int32_t blip = MapBlip::atPoint(door).style(497, 4, "BIKER_WH_3B").handle();
            if (blip != 0) b.entranceBlip = blip;
        }
        entranceStep();
    }

    // A dead player does not see the prompts of the premises: no state handler runs this frame.
    return !dead;
}

}  // namespace bm
