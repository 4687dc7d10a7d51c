// The spine's list of missions, each one definition from its own file: the state table and the
// contact's conversation catalogue are built from it (app/state_handlers.h); the business app's
// choices start missions from it.
#pragma once

#include <cstdint>
#include <span>

#include "missions/mission_definition.h"

namespace bm {

// Every mission, in the order the resupply draw counts them.
std::span<const MissionDefinition* const> missionDefinitions();

// The mission that owns `state`, or nullptr (outside, the premises, the desk).
const MissionDefinition* missionAt(std::int32_t state);

// The first state of one of the resupply missions, each with the same chance.
std::int32_t pickResupplyMission();
// Notes the sale area and returns the first state of the sell mission.
std::int32_t pickSellMission(std::int32_t area);
// The first state of the set-up mission.
std::int32_t setUpMissionStart();

// The result handler the opening call that plays `conversation` once answered hands to the phone:
// a mission's own call conversation, or for a mission whose call picks its own (the sale), one of
// its conversations. Empty when no mission's opening call plays that conversation.
CallResultHandler callHandlerFor(std::int32_t conversation);

}  // namespace bm
