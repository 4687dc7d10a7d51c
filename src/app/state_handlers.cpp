#include "app/state_handlers.h"

#include "app/desk_steps.h"
#include "app/mission_list.h"
#include "host/state_table.h"
#include "phone/conversation_catalogue.h"
#include "premises/premises_entry.h"

namespace bm {

void buildStateTable() {
    // The table and the catalogue start empty together with the plug-in's state, so a table that
    // holds any state has been built, its conversations with it.
    StateTable& table = stateTable();
    if (table.size() != 0) return;
    table.add(kPremisesSteps);
    table.add(kDeskSteps);
    for (const MissionDefinition* m : missionDefinitions()) {
        table.add(m->states);
        for (const NumberedConversation& c : m->conversations) addConversation(c);
    }
}

void runStateHandler(std::int32_t current) {
    if (const StateHandler step = stateTable().step(current)) step(current);
}

void runFrameEndHandler(std::int32_t current) {
    if (const StateHandler end = stateTable().frameEnd(current)) end(current);
}

}  // namespace bm
