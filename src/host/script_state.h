// The spine's process-wide state: the main state number, the shared timers, the enforced door
// locks and the failure notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

// The numbers of ScriptState. They are fixed: the business app, the entry sequence and saved
// scenario files use them. Each mission names its own steps in its own file; the start states
// are here because the app and the mission selection hand over to them.
namespace state {
inline constexpr std::int32_t kOutside = 0;       // outside; the door prompt when owned
inline constexpr std::int32_t kPurchaseView = 1;  // after a purchase: the site from outside
inline constexpr std::int32_t kTourEntering = 2;  // the tour's entry sequence is running
inline constexpr std::int32_t kTourFirstShot = 3;
inline constexpr std::int32_t kTourSecondShot = 4;
inline constexpr std::int32_t kTourThirdShot = 5;
inline constexpr std::int32_t kTourEnd = 6;
inline constexpr std::int32_t kInside = 7;                // on foot inside the warehouse
inline constexpr std::int32_t kAtDesk = 8;                // seated at the desk
inline constexpr std::int32_t kInApp = 9;                 // the business app is open
inline constexpr std::int32_t kSetUpStart = 10;           // the set-up mission, 10 to 14
inline constexpr std::int32_t kWantedZoneStart = 15;      // resupply: the wanted zone, 15 to 19
inline constexpr std::int32_t kGuardedYardStart = 20;     // resupply: the guarded yard, 20 to 24
inline constexpr std::int32_t kCourierHuntStart = 25;     // resupply: the courier hunt, 25 to 31
inline constexpr std::int32_t kTruckHeistStart = 32;      // resupply: the truck heist, 32 to 37
inline constexpr std::int32_t kGuardedCarrierStart = 38;  // resupply: the guarded carrier, 38 to 44
inline constexpr std::int32_t kGangBrawlStart = 45;       // resupply: the gang brawl, 45 to 52
inline constexpr std::int32_t kSellStart = 53;            // the sell mission, 53 to 60: wait, clean up, call
inline constexpr std::int32_t kSellBriefing = 54;         // the sale: briefing once the call is over
inline constexpr std::int32_t kSellTitle = 55;            // the sale: title card, vehicle count, meeting blip
inline constexpr std::int32_t kSellMeeting = 56;          // the sale: going to the meeting point
inline constexpr std::int32_t kSellSetUp = 57;            // the sale: vehicles, drop lists, rows, flares
inline constexpr std::int32_t kSellDriving = 58;          // the sale: drive and drop, then the booking
inline constexpr std::int32_t kSellResultArm = 59;        // the sale: arms the result card
inline constexpr std::int32_t kSellResult = 60;           // the sale: shows the result card
inline constexpr std::int32_t kLastMissionState = 60;
inline constexpr std::int32_t kCount = 61;
}  // namespace state

struct DoorLock {
    std::uint32_t modelHash = 0;
    Vector3 position;
    std::uint8_t locked = 0;
    float openRatio = 0.0f;
    // The lock state the door had before it was added; given back when the list is emptied.
    std::uint8_t lockedBefore = 1;
};

struct FailureNotice {
    bool armed = false;
    std::uint32_t labelHash = 0;
    Timer timer;
};

struct ScriptRuntime {
    std::int32_t scriptState = 0;  // 0 = outside and idle
    Timer stateTimer;
    Timer saveTimer;
    std::vector<DoorLock> doorLocks;
    FailureNotice failureNotice;
    // The last fault the loop caught, and how often the same one came again since it was logged:
    // a fault that comes back every frame is logged once and then at 10, 100, 1000... repeats.
    std::string lastFault;
    std::uint32_t faultRepeats = 0;
    // Read once at the top of every frame; all distance tests of the frame use it.
    std::int32_t playerPed = 0;
    Vector3 playerPosition;
};

ScriptRuntime& runtime();
void resetScriptRuntime();

// Shows `labelHash` as help text until 5 s after the screen is no longer dark.
void armFailureNotice(std::uint32_t labelHash);

}  // namespace bm
