// The sell mission, states 53 to 60: the contact's call, the title card, the meeting point, the
// sale vehicles of the variant drawn, the drive from drop-off to drop-off, the booking of what was
// delivered, and the result card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/mission_record.h"
#include "missions/sell_plan.h"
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

using DropListSlot = ListSlot<DropList, &MissionRecord::dropPointLists>;

// The running sale's slots in the mission record: the handles the clean-up hands back and the
// points beside them.
namespace sale_slot {
// missionPlacements: the meeting point, then where each sale vehicle waits.
inline constexpr PlacementSlot kMeetingPlacement{0};
inline constexpr SlotRun<PlacementSlot> kVehiclePlacements{1};
// missionVehicles: the sale vehicles, in the order they were made; 0 once one is handed back.
inline constexpr SlotRun<VehicleSlot> kSaleVehicles{0};
// dropPointLists: each sale vehicle's drop-off points, beside its vehicle.
inline constexpr SlotRun<DropListSlot> kDropLists{0};
// missionBlips: the blip of each place the player is sent to, one role across the sale. The
// meeting point's while going there; in the drive the run from that same slot holds, while the
// player sits in no sale vehicle, each sale vehicle's blip beside its vehicle, and while in one,
// the blip of each of its drop-off points beside the point (0 where the point is served).
inline constexpr BlipSlot kMeetingBlip{0};
inline constexpr SlotRun<BlipSlot> kGuideBlips{kMeetingBlip.index};
// dropBlips, variants 0 to 2: the circle around each drop-off point of the current vehicle.
inline constexpr SlotRun<DropBlipSlot> kAreaBlips{0};
}  // namespace sale_slot

// What the running sale remembers from one frame to the next, apart from the handles it hands
// back (the mission record's lists). The sale's start puts it back to these values.
struct SaleRun {
    std::int32_t sellVariant = 0;
    bool sellFullSuccess = false;  // chooses the result card, after the booking's clean-up
    // Sale vehicles wrecked in this sale, each with the drops it had left: the log's end line.
    std::int32_t wreckedVehicles = 0;
    std::int32_t vehicleCount = 0;
    std::int32_t dropsMade = 0;
    // The sale vehicle the player sits in, by index; or one of these.
    static constexpr std::int32_t kNoVehicleSeenYet = -2;  // before the drive's first frame
    static constexpr std::int32_t kInNoVehicle = -1;
    std::int32_t currentVehicle = kNoVehicleSeenYet;
    // Variant 2, the chain: the next point of the running chain (none while no chain runs), the time
    // allowed from one point of the chain to the next, the drops the running chain has made, and
    // its bonus.
    std::optional<std::int32_t> chainNext;
    std::int32_t chainWindowMs = 0;
    std::int32_t chainDrops = 0;
    std::int32_t chainBonus = 0;
    // Variant 3: the rear door stands open after a drop.
    bool doorOpen = false;
    // Variants 3 and 5: the drop-off point whose blip carries the route (-1 none).
    std::int32_t routedBlip = 0;
    // Variant 4: the vehicle model drawn carries a crate.
    bool carriesCrate = false;
    // Variant 5: the door point walked to (5..9), and the sale vehicle it was chosen from.
    std::optional<std::size_t> doorPoint;
    std::int32_t doorVehicle = -1;

    WidgetRow timeRow;
    WidgetRow countRow;
    WidgetRow bonusRow;
    WidgetRow bonusTimeRow;
    // The numbers the rows' texts were last written from: a text is written again only when its
    // number changes (the clocks once a second, the count at a drop). kRowNotWritten until the
    // drive's first frame writes them.
    struct RowNumbers {
        std::int64_t timeSecond;
        std::int64_t drops;
        std::int64_t total;
        std::int64_t bonus;
        std::int64_t windowSecond;
    };
    static constexpr std::int64_t kRowNotWritten = INT64_MIN;
    RowNumbers rowNumbers{kRowNotWritten, kRowNotWritten, kRowNotWritten, kRowNotWritten, kRowNotWritten};
    // The drive's texts with the goods put in, composed at their first frame of each sale so the
    // frames after it ask the game nothing and allocate nothing for them.
    std::string deliverText;
    std::string dropHelpText;
    std::string doorHelpText;
};

SaleRun& sellMission();

// The named timer of the sale's countdown.
inline constexpr std::int32_t kSaleTimerId = 5;

extern const MissionDefinition kSellMission;

// The sale's opening call: answered plays the conversation of sale variant `sellVariant` (0 to 6),
// hung up ends it, anything else does nothing.
CallResultHandler sellCallHandler(std::int32_t sellVariant);
void handleSellCall(std::int32_t sellVariant, int result);

// The drive and its booking (state 58).
void runSellDriving();
// The drops the sale can still make: the points not yet served of every sale vehicle in play
// (the street points only, where each has a door; a running chain's points beyond its progress).
// 0 outside the drive.
std::int32_t saleDropsLeft();
// Shared by the sale's steps: the two game scripts kept stopped in states 56 to 58, and the draw
// list back to the time row and the count row.
void stopClashingGameScripts();
void showTimeAndCountRows();

}  // namespace bm
