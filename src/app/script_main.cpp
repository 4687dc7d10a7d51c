#include "app/script_main.h"

#include <cstdint>
#include <exception>
#include <string>

#include "app/mission_list.h"
#include "app/process_state.h"
#include "app/state_handlers.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "business/production.h"
#include "business/warehouse_site.h"
#include "computer/business_app.h"
#include "computer/desk_animations.h"
#include "computer/mission_selection.h"
#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/leave_vehicle.h"
#include "host/log.h"
#include "host/player_control.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "phone/phone_call.h"
#include "premises/interior.h"
#include "premises/premises_entry.h"
#include "premises/site_purchase.h"
#include "ui/on_screen_text.h"
#include "ui/prepared_texts.h"
#include "ui/widget_rows.h"

namespace bm {

void enforceDoorLocks() {
    for (const DoorLock& door : runtime().doorLocks) {
        int lock = 0;
        float ratio = 0.0f;
        invoke(native::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, door.modelHash, door.position.x, door.position.y,
               door.position.z, &lock, &ratio);
        if (lock != door.locked) {
            invoke(native::SET_STATE_OF_CLOSEST_DOOR_OF_TYPE, door.modelHash, door.position.x, door.position.y,
                   door.position.z, static_cast<int>(door.locked), door.openRatio, 0);
        }
    }
}

void updateFailureNotice() {
    FailureNotice& notice = runtime().failureNotice;
    if (!notice.armed) return;
    if (invoke<bool>(native::IS_SCREEN_FADED_OUT) || invoke<bool>(native::IS_SCREEN_FADING_OUT)) {
        startTimer(notice.timer);
    }
    if (elapsed(notice.timer) >= 5000) {
        notice.armed = false;
    } else {
        showHelpLabel(notice.labelHash);
    }
}

void updateFrame() {
    ScriptRuntime& rt = runtime();
    rt.playerPed = playerPedThisFrame();
    rt.playerPosition = playerPositionThisFrame();
    // Putting the phone away goes on a step a frame, before anything of this frame can ask for it.
    updatePhonePutAway();
    checkConversationEnd();
    updatePhoneCall();
    if (business().valid) {
        const bool handlersMayRun = updateOwnedPremises();
        // The state read again: entering through the door has just moved it to kInside, whose handler
        // then runs in the same frame.
        if (rt.scriptState != state::kOutside && handlersMayRun) runStateHandler(rt.scriptState);
        // Frame tail, after the entrance step or the state handler; the tour's shots and its end
        // draw no rows. In the app, whose step comes last, the whole HUD is hidden in every frame;
        // in a frame the pause menu keeps the app from it, the app hides the rows' HUD parts.
        if (rt.scriptState < state::kTourFirstShot || rt.scriptState > state::kTourEnd) {
            drawRows(rt.scriptState == state::kInApp);
        }
        mission().entities.update();
        updateLeaveVehicle();
        updateTimedHelp();
    } else {
        updateSitePurchase();
    }
    runFrameEndHandler(rt.scriptState);
}

namespace {

// One step of the recovery; a fault in it leaves the rest to do.
template <class Step>
void attempt(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void logFault(int state, const char* what) {
    ScriptRuntime& rt = runtime();
    try {
        std::string fault = std::to_string(state) + ": " + what;
        if (fault == rt.lastFault) {
            ++rt.faultRepeats;
            std::uint32_t power = 10;
            while (power < rt.faultRepeats && power <= UINT32_MAX / 10) power *= 10;
            if (rt.faultRepeats == power) {
                logLine("The same fault again, %u times since it was first caught", rt.faultRepeats);
            }
            return;
        }
        rt.lastFault = std::move(fault);
        rt.faultRepeats = 0;
    } catch (const std::exception&) {
        // Out of memory: logged as a new fault.
    }
    logLine("Caught a fault in state %d, back to state 0: %s", state, what);
}

void recoverFromFault() {
    ScriptRuntime& rt = runtime();
    if (missionAt(rt.scriptState) != nullptr) {
        // Not booked yet, the mission ends as a failed one does; booked already (the fault came in
        // the entry that follows), it is only cleaned up. Each step of that on its own: a step that
        // fails again is left, and every other one is still done, so that nothing of the mission
        // stays held because one step came after a fault.
        if (mission().loggedName != nullptr) {
            abandonMissionAfterFault();
        } else {
            cleanupMissionAfterFault();
        }
    }
    // A fault inside the premises would leave the player in there with state 0, where nothing
    // leads out again.
    if (rt.scriptState >= state::kPurchaseView && rt.scriptState <= state::kInApp) {
        const std::int32_t where = rt.scriptState;
        attempt([where] { leavePremisesAfterFault(where); });
    }
    // State 0 is played: a fault inside a fade or a blocking sequence leaves neither a dark
    // screen nor a player without control, nor one who can no longer take a weapon in hand (a
    // mission that put the weapons away gives them back only at a step it never reaches now).
    attempt([] {
        if (invoke<bool>(native::IS_SCREEN_FADED_OUT) || invoke<bool>(native::IS_SCREEN_FADING_OUT)) {
            invoke(native::DO_SCREEN_FADE_IN, 1000);
        }
        setPlayerControl(true);
        setWeaponSwitching(true);
    });
    rt.scriptState = state::kOutside;
}

void runLoopIteration() {
    noteScriptFrame();
    enforceDoorLocks();
    updateFailureNotice();
    applyPendingSupplies();
    productionTick();
    ScriptRuntime& rt = runtime();
    if (elapsed(rt.saveTimer) > 1500) {
        saveBusiness();
        startTimer(rt.saveTimer);
    }
    updateFrame();
}

namespace {

// Ends the script's saving as the host unwinds the script: the last change and a save still
// being written reach the disk before the script is gone. (A host that drops the script without
// unwinding it leaves that to the unload, see dllEntry.)
struct SavesFinishedAtScriptEnd {
    SavesFinishedAtScriptEnd() = default;
    SavesFinishedAtScriptEnd(const SavesFinishedAtScriptEnd&) = delete;
    SavesFinishedAtScriptEnd& operator=(const SavesFinishedAtScriptEnd&) = delete;
    ~SavesFinishedAtScriptEnd() {
        finishSavesAtScriptEnd();
        logSessionEnd();
    }
};

}  // namespace

void scriptMain() {
    if (runtime().mainStarted) {
        // The host runs the main again (the script hook does as the game reloads) without always
        // unwinding the run before: that run's saves and log are finished as its end would have,
        // and the new run starts from a fresh state, nothing of the old one's kept.
        finishSavesAtScriptEnd();
        logSessionEnd();
        resetProcessState();
    }
    ScriptRuntime& rt = runtime();
    rt.mainStarted = true;
    buildStateTable();
    startLog();
    invoke(native::SET_THIS_SCRIPT_CAN_BE_PAUSED, 0);
    startTimer(rt.stateTimer);
    buildWarehouseSites();
    locateGameTextRoutine();
    loadBusiness();
    if (!business().valid) createSaleBlips();
    startTimer(rt.saveTimer);
    composePreparedTexts();
    const SavesFinishedAtScriptEnd savesFinished;
    for (;;) {
        // A fault inside one step (an exception, memory running out) ends that frame, not the
        // script. The host's own unwinding of the script is no std::exception and passes through.
        try {
            runLoopIteration();
        } catch (const std::exception& fault) {
            logFault(static_cast<int>(rt.scriptState), fault.what());
            recoverFromFault();
        }
        shv::scriptWait(0);
    }
}

}  // namespace bm
