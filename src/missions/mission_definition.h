// One mission as the spine knows it. Each mission file exports one definition: the log's name and
// the ScriptState range of its named states with the step that runs them, the kind the business
// app picks it by, its opening, its own steps and the contact's conversations it brings. The
// spine's list of definitions builds the state table and the conversation catalogue, so a new
// mission is its own file and one line in that list.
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

// When a mission's opening makes its own choice of target (which zone, which yard, ...).
enum class OpeningChoice : std::uint8_t {
    kAtBriefing,  // once the call is over, before the title card is armed
    kAfterTitle,  // in the frame the title card is done
};

struct MissionOpening {
    // The conversation the opening call plays once answered; -1 where the call picks its own.
    std::int32_t conversation = -1;
    // The mission's choice of target, made once in the opening (may be null).
    void (*choose)() = nullptr;
    OpeningChoice chooseAt = OpeningChoice::kAtBriefing;
};

// One of a mission's own steps: the state it runs in and what it does there each frame.
struct MissionStep {
    std::int32_t state = 0;
    void (*run)() = nullptr;
};

struct MissionDefinition {
    StateSteps states;  // name: as the log names the mission ("resupply, guarded yard")
    MissionKind kind = MissionKind::kResupply;
    MissionOpening opening;
    // The mission's own steps, one for each state after the opening, in state order; empty where
    // the mission runs every state itself (the set-up, the sale).
    std::span<const MissionStep> steps;
    std::span<const NumberedConversation> conversations;
};

}  // namespace bm
