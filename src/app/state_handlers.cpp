#include "app/state_handlers.h"

#include "app/desk_steps.h"
#include "app/mission_list.h"
#include "host/state_table.h"
#include "phone/conversation_catalogue.h"
#include "premises/premises_entry.h"

namespace bm {

void buildStateTable() {
    static bool built = false;
    if (built) return;
    StateTable& table = stateTable();
    table.add(kPremisesSteps);
    table.add(kDeskSteps);
    for (const MissionDefinition* m : missionDefinitions()) {
        table.add(m->states);
        for (const NumberedConversation& c : m->conversations) addConversation(c);
    }
    built = true;
}

void runStateHandler(std::int32_t current) {
    if (const StateHandler step = stateTable().step(current)) step(current);
}

void runFrameEndHandler(std::int32_t current) {
    if (const StateHandler end = stateTable().frameEnd(current)) end(current);
}

}  // namespace bm
