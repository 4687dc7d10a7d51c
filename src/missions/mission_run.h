// What the running mission remembers from one frame to the next that is no handle for the
// clean-up to hand back: one typed record per mission that keeps such memory. The running
// mission's record is held in the plug-in's state and dropped by the mission's clean-up, so the
// next mission starts from its own fresh record.
#pragma once

#include <variant>

#include "missions/courier_hunt_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/setup_mission.h"
#include "missions/truck_heist_mission.h"
#include "missions/wanted_zone_mission.h"

namespace bm {

using MissionRun = std::variant<std::monostate, SetUpRun, WantedZoneRun, GuardedYardRun, CourierHuntRun, TruckHeistRun,
                                GuardedCarrierRun>;
extern MissionRun* const missionRunRecord;  // a view into the plug-in's state, read inline
inline MissionRun& missionRun() { return *missionRunRecord; }

// The running mission's record of type Run, started fresh when the one held is of another
// mission (or none is).
template <class Run>
Run& runOf() {
    MissionRun& run = missionRun();
    if (Run* held = std::get_if<Run>(&run)) return *held;
    return run.template emplace<Run>();
}

}  // namespace bm
