// The sell mission, states 53 to 60: the contact's call, the title card, the meeting point, the
// sale vehicles of the variant drawn, the drive from drop-off to drop-off, the booking of what was
// delivered, and the result card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "missions/mission_definition.h"
#include "phone/phone_call.h"
#include "ui/widget_rows.h"

namespace bm {

// The mission's states, ScriptState 53 to 60.
namespace sale_state {
enum State : std::int32_t {
    kCall = 53,  // the wait, the clean-up and the contact's call
    kBriefing,   // the briefing once the call is over
    kTitle,      // the title card, the vehicle count, the meeting blip
    kMeeting,    // going to the meeting point
    kSetUp,      // the vehicles, the drop lists, the rows, the flares
    kDriving,    // the drive from drop-off to drop-off, then the booking
    kResultArm,  // arms the result card
    kResult,     // shows the result card
};
}  // namespace sale_state

// missionValues of the running sale, by index.
namespace sale_value {
inline constexpr std::size_t kVehicleCount = 0;
inline constexpr std::size_t kDropsMade = 1;
inline constexpr std::size_t kCurrentVehicle = 2;  // -2 before the first driving frame, -1 in none
// Variant 2, the chain.
inline constexpr std::size_t kChainNext = 3;  // the next point of the chain; -1 while none runs
inline constexpr std::size_t kChainWindow = 4;
inline constexpr std::size_t kChainDrops = 5;
inline constexpr std::size_t kChainBonus = 6;
// Variant 3, the rear door.
inline constexpr std::size_t kDoorOpen = 3;
// Variants 3 and 5: the drop blip that carries the route.
inline constexpr std::size_t kRoutedBlip = 4;
// Variant 4: the vehicle model carries a crate.
inline constexpr std::size_t kCarriesCrate = 3;
// Variant 5: the door point walked to (5..9; -1 none) and the vehicle it was chosen from.
inline constexpr std::size_t kDoorPoint = 3;
inline constexpr std::size_t kDoorVehicle = 5;
}  // namespace sale_value

// The sale's own globals; the lists it fills are the mission record's.
struct SellMission {
    std::int32_t sellVariant = 0;
    bool sellFullSuccess = false;
    WidgetRow timeRow;
    WidgetRow countRow;
    WidgetRow bonusRow;
    WidgetRow bonusTimeRow;
    // The drive's texts with the goods put in, composed at their first frame of each sale so the
    // frames after it ask the game nothing and allocate nothing for them.
    std::string deliverText;
    std::string dropHelpText;
    std::string doorHelpText;
};

SellMission& sellMission();
void resetSellMission();

// The named timer of the sale's countdown.
inline constexpr std::int32_t kSaleTimerId = 5;

extern const MissionDefinition kSellMission;

// The sale's opening call: answered plays the conversation of sale variant `sellVariant` (0 to 6),
// hung up ends it, anything else does nothing.
CallResultHandler sellCallHandler(std::int32_t sellVariant);
void handleSellCall(std::int32_t sellVariant, int result);

// The drive and its booking (state 58).
void runSellDriving();
// Shared by the sale's steps: the two game scripts kept stopped in states 56 to 58, and the draw
// list back to the time row and the count row.
void stopClashingGameScripts();
void showTimeAndCountRows();

}  // namespace bm
