#include "missions/mission_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>

#include "business/business_save.h"
#include "business/business_state.h"
#include "host/door_locks.h"
#include "host/enciphered_text.h"
#include "host/frame_answers.h"
#include "host/game_utilities.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/player_control.h"
#include "host/saturating.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "host/state_table.h"
#include "host/vehicle_condition.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "phone/conversation_catalogue.h"
#include "premises/premises_entry.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/mission_audio.h"
#include "ui/on_screen_text.h"
#include "ui/prepared_texts.h"
#include "ui/title_card.h"
#include "ui/widget_rows.h"

namespace bm {
namespace {

// The help text shown for a while after a mission failed.
constexpr std::uint32_t kFailureNoticeLabel = 0x57D93489u;
// The contact's closing remark after a resupply delivery, and after the set-up delivery.

const std::string& contactName() { return BM_TEXT("LJT"); }
// Frontend sounds of the collected cargo (real sounds of one of the game's sound sets) and the
// feed line that goes with them.
const std::string& cargoSoundSet() { return BM_TEXT("HUD_FRONTEND_DEFAULT_SOUNDSET"); }
const std::string& packageSound() { return BM_TEXT("PICK_UP"); }
const std::string& vehicleSound() { return BM_TEXT("WAYPOINT_SET"); }
const std::string& cargoFeedText() { return BM_TEXT("Supplies collected: take them to the warehouse."); }

Colour deliveryMarkerColour() { return makeColour(255, 178, 0, 50); }

Vector3 lowered(const Vector3& point) { return Vector3(point.x, point.y, point.z - 0.5f); }

// The running mission as the log names it: the name of the owner of its opening state.
const char* missionName(std::int32_t opening) {
    const StateSteps* owner = stateTable().find(opening);
    return owner && owner->name ? owner->name : "mission";
}

void enterAfterDelivery(int closingRemark) {
    enterPremises([] { runtime().scriptState = state::kInside; }, closingRemarkAction(closingRemark));
}

// The player has arrived: the screen goes dark, the result is booked, and the entry sequence
// takes the player inside.
void deliver(void (*book)(), int closingRemark) {
    setPlayerControl(false);
    invoke(native::CLEAR_PED_TASKS, runtime().playerPed);
    invoke(native::DO_SCREEN_FADE_OUT, 1000);
    shv::scriptWait(1000);
    if (book) book();
    enterAfterDelivery(closingRemark);
}

// The briefing once no call is on screen: the sound, the score, the mission's own set-up, then
// the title card, whose lines are read after that set-up.
template <class Texts>
void brief(bool setUpMission, void (*ownSetUp)(), const Texts& texts, std::int32_t next) {
    if (phoneCall().callActive) return;
    playBriefingSound();
    startMissionMusic(setUpMission, business().disableMusic);
    if (ownSetUp) ownSetUp();
    const TitleTexts card = texts();
    armTitleCard(card.strap, card.title);
    runtime().scriptState = next;
}

}  // namespace

void logRunningMissionEnd(const char* result) {
    MissionRecord& m = mission();
    if (!m.loggedName) return;
    logMissionEnd(m.loggedName, result);
    m.loggedName = nullptr;
}

void runMissionCallStep(std::int32_t conversation, std::int32_t next) {
    const std::int32_t current = runtime().scriptState;
    shv::scriptWait(1000);
    cleanupMission();
    mission().loggedName = missionName(current);
    logMissionStart(mission().loggedName);
    const ContactPicture picture = ensureContactPicture();
    startIncomingCall(picture.dictionary, contactName(), missionCallHandler(conversation));
    runtime().scriptState = next;
}

void runMissionBriefingStep(bool setUpMission, void (*ownSetUp)(), TitleTexts (*texts)(), std::int32_t next) {
    brief(
        setUpMission, ownSetUp, [texts] { return texts ? texts() : TitleTexts{}; }, next);
}

void runMissionBriefingStep(bool setUpMission, void (*ownSetUp)(), const std::string& strap, const std::string& title,
                            std::int32_t next) {
    brief(
        setUpMission, ownSetUp,
        [&] {
            return TitleTexts{strap, title};
        },
        next);
}

bool runMissionTitleStep() {
    updateTitleCard();
    return titleCard().phase == -1;
}

void runResupplyOpening(const MissionDefinition& definition, std::int32_t current) {
    const std::int32_t first = definition.states.first;
    const MissionOpening& opening = definition.opening;
    const bool choiceAtBriefing = opening.chooseAt == OpeningChoice::kAtBriefing;
    if (current == first) {
        runMissionCallStep(opening.conversation, first + 1);
    } else if (current == first + 1) {
        runMissionBriefingStep(false, choiceAtBriefing ? opening.choose : nullptr, preparedTexts().textResupplyStrap,
                               preparedTexts().textResupplyTitle, first + 2);
    } else if (current == first + 2) {
        if (!runMissionTitleStep()) return;
        if (!choiceAtBriefing && opening.choose) opening.choose();
        runtime().scriptState = first + kMissionOpeningStates;
    }
}

const std::string& composeObjective(std::uint32_t carrier, const char* colour, std::uint32_t label) {
    std::uint64_t colourCode = 0;  // up to eight characters of the colour code
    std::memcpy(&colourCode, colour, std::min<std::size_t>(std::strlen(colour), sizeof colourCode));
    return rememberText((static_cast<std::uint64_t>(carrier) << 32) | label, colourCode, [&] {
        return replacePlaceholder(labelText(carrier), "~a~", literalReplacement(colour + labelText(label) + "~w~"),
                                  false);
    });
}

void runCargoVehicleDelivery(const CargoDelivery& delivery) {
    MissionRecord& m = mission();
    BusinessState& b = business();
    const std::int32_t vehicle = kCargoVehicle.orEmptyIn(m);
    if (isCargoVehicleWrecked(vehicle)) {
        // A counter a player may have edited up to the int32 edge stays there.
        if (!delivery.setUpMission) b.totalResupplyFailed = saturatingSum(b.totalResupplyFailed, 1);
        char reason[96];
        failMission(
            describeWreck(vehicle, delivery.setUpMission ? "the van" : "the supply vehicle", reason, sizeof reason));
        runtime().scriptState = state::kOutside;
        return;
    }

    const std::int32_t ped = runtime().playerPed;
    bool inVehicle = false;
    if (delivery.setUpMission) {
        inVehicle = invoke<bool>(native::IS_PED_IN_VEHICLE, ped, vehicle, false);
    } else {
        inVehicle = playerVehicleThisFrame() == vehicle;
    }

    bool& inCargoVehicle = *delivery.inCargoVehicle;
    const std::int32_t vehicleBlip = delivery.vehicleBlip.orEmptyIn(m);
    const std::int32_t warehouseBlip = delivery.warehouseBlip.orEmptyIn(m);

    if (!inVehicle) {
        if (inCargoVehicle) {
            MapBlip(vehicleBlip).display(2);
            MapBlip(warehouseBlip).display(0).route(false);
            inCargoVehicle = false;
        }
        showSubtitle(preparedTexts().textReboardObjective);
        return;
    }

    notifyCargoCollected(false);
    if (!inCargoVehicle) {
        MapBlip(vehicleBlip).display(0);
        MapBlip(warehouseBlip).display(2).route(true);
        inCargoVehicle = true;
    }
    showSubtitle(preparedTexts().textDeliverObjective);
    const Vector3& point = b.site.deliveryPoint;
    drawMarker(lowered(point), 4.0f, 0.5f, deliveryMarkerColour());
    const Vector3 at(invoke<GameVector>(native::GET_ENTITY_COORDS, vehicle, true));
    if (distanceTo(at, point) < 4.0f) {
        deliver(delivery.book, delivery.closingRemark);
    }
}

void runOnFootDelivery() {
    showSubtitle(preparedTexts().textDeliverObjective);
    const Vector3& door = business().site.entrance.position;
    drawMarker(lowered(door), 0.5f, 0.5f, deliveryMarkerColour());
    if (distanceTo(runtime().playerPosition, door) < 0.5f) {
        deliver([] { bookResupplySuccess(1.0f); }, kResupplyClosingRemark);
    }
}

void notifyCargoCollected(bool package) {
    BusinessState& b = business();
    if (b.cargoCollected) return;
    b.cargoCollected = true;
    invoke(native::PLAY_SOUND_FRONTEND, -1, package ? packageSound() : vehicleSound(), cargoSoundSet(), false);
    invoke(native::BEGIN_TEXT_COMMAND_THEFEED_POST, cargoFeedText());
    invoke<int>(native::END_TEXT_COMMAND_THEFEED_POST_TICKER, false, true);
}

void bookResupplySuccess(float share) {
    BusinessState& b = business();
    b.totalResupplySuccess = saturatingSum(b.totalResupplySuccess, 1);
    logRunningMissionEnd("delivered");
    b.setPendingDelivery(share);
    saveBusiness();
    stopMissionMusic();
    cleanupMission();
}

void bookSetUpResult() {
    BusinessState& b = business();
    b.firstTime = false;
    b.supplies = 100;
    b.producing = true;
    logRunningMissionEnd("delivered: supplies 100, production on");
    saveBusiness();
    stopMissionMusic();
    cleanupMission();
}

const char* describeWreck(std::int32_t vehicle, const char* what, char* out, std::size_t size) {
    if (invoke<bool>(native::IS_ENTITY_DEAD, vehicle, false)) {
        std::snprintf(out, size, "%s was wrecked", what);
    } else {
        const float engine = invoke<float>(native::GET_VEHICLE_ENGINE_HEALTH, vehicle);
        std::snprintf(out, size, "%s's engine broke down (engine health %.1f)", what, engine);
    }
    return out;
}

void failMission(const char* reason) {
    char result[160];
    std::snprintf(result, sizeof result, "failed: %s", reason);
    logRunningMissionEnd(result);
    armFailureNotice(kFailureNoticeLabel);
    stopMissionMusic();
    conversationTracking().finishedAction = [] {};
    endConversation();
    hangUpCall();
    cleanupMission();
}

namespace {

// The clean-up, one step at a time: `run` runs each step. Every step stands on its own (a handle
// handed back is zeroed in its list), so that after a fault in one the rest can still be done.
template <class Run>
void cleanupSteps(Run run) {
    run([] { business().cargoCollected = false; });
    run([] { invoke(native::SET_RANDOM_TRAINS, true); });
    run([] { invoke(native::SET_MAX_WANTED_LEVEL, 5); });

    MissionRecord& m = mission();
    m.entities.clear(run);

    for (std::int32_t& blip : m.missionBlips)
        run([&blip] {
            removeBlip(blip);
            blip = 0;
        });
    run([] { clearRows(); });
    for (std::int32_t& blip : m.dropBlips)
        run([&blip] {
            removeBlip(blip);
            blip = 0;
        });

    // An entry of 0 was let go or wrecked before: the game holds nothing for it.
    for (std::int32_t& vehicle : m.missionVehicles) {
        run([&vehicle] {
            if (vehicle != 0) invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &vehicle);
        });
    }
    for (std::int32_t& vehicle : m.sellVehicles) {
        run([&vehicle] {
            if (vehicle != 0) invoke(native::SET_VEHICLE_AS_NO_LONGER_NEEDED, &vehicle);
        });
    }
    for (std::int32_t& ped : m.missionPeds) {
        run([&ped] {
            if (ped != 0) invoke(native::SET_PED_AS_NO_LONGER_NEEDED, &ped);
        });
    }
    for (std::int32_t& object : m.missionObjects) {
        run([&object, &m] {
            if (object == 0) return;
            const bool package =
                std::find(m.droppedPackages.begin(), m.droppedPackages.end(), object) != m.droppedPackages.end();
            invoke(package ? native::DELETE_OBJECT : native::SET_OBJECT_AS_NO_LONGER_NEEDED, &object);
        });
    }

    // A package seen collected has the entry 0: it was removed in the frame it was taken. Every
    // other pickup is removed, whether or not it shows its object now (it makes one only near the
    // player) and also when the player took it unseen, in frames the script spent in a wait of its
    // own: deleting only its object would leave the pickup to make a new one.
    for (std::int32_t& pickup : m.missionPickups) {
        run([&pickup] {
            if (pickup == 0) return;
            invoke(native::REMOVE_PICKUP, pickup);
            pickup = 0;
        });
    }
    for (std::int32_t& effect : m.missionEffects) {
        run([&effect] {
            invoke(native::STOP_PARTICLE_FX_LOOPED, effect, false);
            effect = 0;
        });
    }

    m.dropPointLists.clear();
    m.missionBlips.clear();
    m.dropBlips.clear();
    m.sellVehicles.clear();
    m.missionVehicles.clear();
    m.missionObjects.clear();
    m.missionValues.clear();
    m.missionHeadings.clear();
    m.missionPoints.clear();
    m.missionPlacements.clear();
    m.missionPeds.clear();
    m.missionPickups.clear();
    m.droppedPackages.clear();
    m.missionEffects.clear();
    run([] { releaseDoorLocks(); });
    run([] { missionRun() = std::monostate{}; });
    // The sale's closing card runs after its clean-up at booking; a fault or another ending in
    // the frames it loads or shows cleans up again here, and the card's movie goes with it.
    run([] { endTitleCard(); });
}

// The ending of a mission cut short, before its clean-up.
template <class Run>
void abandonSteps(const char* reason, Run run) {
    run([reason] { logRunningMissionEnd(reason); });
    run([] { armFailureNotice(kFailureNoticeLabel); });
    run([] { stopMissionMusic(); });
    run([] {
        if (phoneCall().callActive || conversationTracking().conversationActive) {
            conversationTracking().finishedAction = [] {};
            endConversation();
            hangUpCall();
        }
    });
}

void runNow(const std::function<void()>& step) { step(); }

// A step that throws is tried once more (a fault of the moment may be gone), then left as it
// stands; the steps after it are still done. Every step may run again: it hands back only what
// it has not zeroed yet.
void runLeavingFaults(const std::function<void()>& step) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return;
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

void cleanupMission() { cleanupSteps(runNow); }

void cleanupMissionAfterFault() { cleanupSteps(runLeavingFaults); }

void abandonMission(const char* reason) {
    abandonSteps(reason, runNow);
    cleanupMission();
}

void abandonMissionAfterFault() {
    abandonSteps("cut short by a fault", runLeavingFaults);
    cleanupMissionAfterFault();
}

}  // namespace bm
