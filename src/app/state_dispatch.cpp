/*
 * Routes a ScriptState number to the handler registered for it. The premises and the missions
 * register into one table on its first use; after that it is only read, and a dispatch is a lookup
 * followed by a call.
 */
#include "app/state_dispatch.h"

#include "host/state_table.h"
#include "missions/courier_hunt_mission.h"
#include "missions/gang_brawl_mission.h"
#include "missions/guarded_carrier_mission.h"
#include "missions/guarded_yard_mission.h"
#include "missions/sell_mission.h"
#include "missions/setup_mission.h"
#include "missions/truck_heist_mission.h"
#include "missions/wanted_zone_mission.h"
#include "premises/premises_entry.h"

namespace bm {

namespace {

StateTable buildStateTable() {
    StateTable table;
    registerPremisesStates(table);
    registerSetUpMission(table);
    registerWantedZoneMission(table);
    registerGuardedYardMission(table);
    registerCourierHuntMission(table);
    // Each mission adds its own range of states 10 to 60 here, from its own file in missions/.
    registerTruckHeistMission(table);
    registerGuardedCarrierMission(table);
    registerGangBrawlMission(table);
    registerSellMission(table);
    return table;
}

}  // namespace

const StateTable& stateTable() {
    // A local static: built on the first call, and the returned reference stays good for later
    // ones.
    static const StateTable table = buildStateTable();
    return table;
}

void runStateHandler(std::int32_t current) {
    // The handler is passed the state number, so one function can serve several states.
    if (const StateHandler handler = stateTable().find(current)) handler(current);
}

}  // namespace bm
