// One mission as the spine knows it. Each mission file exports one definition: the log's name and
// the ScriptState range of its named states with the step that runs them (one switch over them),
// the kind the business app picks it by, the conversation of its opening call, and the contact's
// conversations it brings. The spine's list of definitions builds the state table and the
// conversation catalogue, so a new mission is its own file and one line in that list.
#pragma once

#include <cstdint>
#include <span>

#include "host/state_table.h"
#include "phone/conversation_catalogue.h"

namespace bm {

enum class MissionKind : std::uint8_t {
    kSetUp,     // started by the business app while the set-up is pending
    kResupply,  // one of these is drawn at random when the app asks for supplies
    kSell,      // started by the app's sale
};

// Every mission opens with the same three states from its first one on: the contact's call, the
// briefing and the title card.
inline constexpr std::int32_t kMissionOpeningStates = 3;

struct MissionDefinition {
    StateSteps states;  // name: as the log names the mission ("resupply, guarded yard")
    MissionKind kind = MissionKind::kResupply;
    // The conversation the opening call plays once answered; -1 where the call picks its own.
    std::int32_t callConversation = -1;
    std::span<const NumberedConversation> conversations;
};

}  // namespace bm
