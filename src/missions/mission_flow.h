// What every mission shares: the opening states (the contact's call, the briefing, the title
// card), objective lines, the cargo deliveries by vehicle and on foot, booking a result, failing
// and cleaning up. A mission file owns only its own steps and calls these for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "missions/mission_definition.h"
#include "missions/mission_record.h"
#include "phone/conversation_catalogue.h"
#include "phone/phone_call.h"

namespace bm {

// A mission's call state: waits 1000 ms, cleans up what a previous mission left, and starts the
// contact's call, which plays `conversation` once answered. Moves ScriptState to `next`.
void runMissionCallStep(std::int32_t conversation, std::int32_t next);

// The briefing state: nothing while a call is active; then the briefing sound, the score (the
// set-up mission's own when `setUpMission`), `ownSetUp` (may be null), and the title card with
// `strap` and `title`. Moves ScriptState to `next`.
void runMissionBriefingStep(bool setUpMission, void (*ownSetUp)(), const std::string& strap, const std::string& title,
                            std::int32_t next);
// The title card's two lines, for a mission that reads them from the game after its own set-up.
struct TitleTexts {
    std::string strap;
    std::string title;
};
void runMissionBriefingStep(bool setUpMission, void (*ownSetUp)(), TitleTexts (*texts)(), std::int32_t next);

// The title card's state: runs the title card; true in the frame it is done (the caller then goes on).
bool runMissionTitleStep();

// One frame of a resupply mission's opening, its first three states: the call with the opening's
// conversation, the briefing with the resupply score and title card, the card; the opening's
// choice at its moment. The title card's state moves on to the mission's first own state.
void runResupplyOpening(const MissionDefinition& definition, std::int32_t current);

// The state step of the resupply mission `Definition` (the state table hands a step only the
// state): the opening, then from the state after the title card the mission's own step of that
// state. Written here so that each mission's frame finds its step without a call more.
template <const MissionDefinition& Definition>
void runResupplyState(std::int32_t current) {
    const std::int32_t afterOpening = Definition.states.first + kMissionOpeningStates;
    if (current < afterOpening) {
        runResupplyOpening(Definition, current);
        return;
    }
    const auto k = static_cast<std::size_t>(current - afterOpening);
    if (k < Definition.steps.size()) Definition.steps[k].run();
}

// A text shown every frame (an objective line), composed again only when what it is made of
// changes: `key` and `detail` name its parts, and `compose` builds it when they differ from
// those of the last text asked for. The frame then allocates nothing for it.
struct RememberedText {
    bool known = false;
    std::uint64_t key = 0;
    std::uint64_t detail = 0;
    std::string text;
};
RememberedText& rememberedText();

template <class Compose>
const std::string& rememberText(std::uint64_t key, std::uint64_t detail, Compose compose) {
    RememberedText& r = rememberedText();
    if (!r.known || r.key != key || r.detail != detail) {
        r.known = false;
        r.text = compose();
        r.key = key;
        r.detail = detail;
        r.known = true;
    }
    return r.text;
}

// The game text of `label`, coloured with `colour` ("~y~" places, "~g~" the package, "~b~" the
// vehicle) and "~w~" after it, put in at every "~a~" of the game text of `carrier`.
const std::string& composeObjective(std::uint32_t carrier, const char* colour, std::uint32_t label);

// The cargo vehicle of a mission that has one: the shared delivery drives it home.
inline constexpr VehicleSlot kCargoVehicle{0};

// How one mission's cargo-vehicle delivery is wired to its lists.
struct CargoDelivery {
    // The set-up mission: a wreck is not counted as a failed resupply and the player's seat is
    // asked of the game directly.
    bool setUpMission = false;
    // The contact's remark once the cargo is in.
    int closingRemark = kResupplyClosingRemark;
    BlipSlot vehicleBlip{0};    // the cargo vehicle's blip
    BlipSlot warehouseBlip{1};  // the delivery point's blip
    // Where the mission keeps whether the player sat in the cargo vehicle in the last frame (in
    // its own run).
    bool* inCargoVehicle = nullptr;
    // Books the result once the screen is dark (bookResupplySuccess or bookSetUpResult).
    void (*book)() = nullptr;
};

// One frame of the drive home with the cargo vehicle. A wreck fails the mission and sets
// ScriptState 0; arriving runs the entry sequence, which sets 7.
void runCargoVehicleDelivery(const CargoDelivery& delivery);

// One frame of carrying the package on foot to the premises door; arriving books a share of 1.0
// and runs the entry sequence.
void runOnFootDelivery();

// Once per mission: the collection sound (a package on foot or a vehicle) and a feed message.
void notifyCargoCollected(bool package);

// A resupply delivered: counts it, leaves `share` for the entry to turn into supplies, saves,
// stops the score and cleans up.
void bookResupplySuccess(float share);
// The set-up delivered: the warehouse full, production on, first time over; saves, stops the
// score and cleans up.
void bookSetUpResult();

// The end of the running mission in the log ("delivered", "failed", ...), once.
void logRunningMissionEnd(const char* result);

// The mission failed: the failure notice, the score stopped, the call ended, everything cleaned
// up. `reason` is why, as the log's end line gives it ("the cargo vehicle was wrecked"). The
// caller sets ScriptState 0.
void failMission(const char* reason);
// Why a cargo vehicle counts as wrecked, for failMission: wrecked, or its engine broken down.
// Written into `out`; asks the game once more about the vehicle.
const char* describeWreck(std::int32_t vehicle, const char* what, char* out, std::size_t size);
// Hands every world object of the running mission back to the game and empties its lists; the
// doors it held get back the lock state they had.
void cleanupMission();
// The same clean-up after a fault: a step that fails again is left and every other step is still
// done, so that nothing of the mission stays in the world because one step could not be done.
void cleanupMissionAfterFault();
// A running, unbooked mission cut short by a fault: ends as failMission does, but ends the
// contact's call and conversation only when one is on (a step that yields). The caller sets
// ScriptState 0.
// `reason` is the end the log gives.
void abandonMission(const char* reason = "cut short by a fault");
// The same after a fault caught in the mission's step, each step of the ending and of the clean-up
// on its own: one that fails again is left and the others are still done.
void abandonMissionAfterFault();

}  // namespace bm
