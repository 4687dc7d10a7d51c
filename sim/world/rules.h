// The game's rules, held against every call: a call the engine cannot honour (a handle that does
// not exist or is of another kind, a creation from a model not loaded, an asset used before it
// loaded, a deletion of what the script does not own, a ped scenario the game does not have) is a
// rule fault, and so is whatever the script still holds at the end of a session once nothing of it
// should hold anything. A fault the run did not expect fails it (Session::problems); a scenario or
// test that means to show one expects it first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script_host/call_checks.h"

namespace sim {

struct NativeInfo;

enum class Rule {
    DeadHandle,            // a handle that does not exist (never made, deleted, or 0)
    WrongKind,             // a handle of another kind than the native takes
    RemovedBlipOrCamera,   // a blip used after it was removed, a camera after it was destroyed
    ModelNotLoaded,        // an entity created from a model that is not loaded
    AssetNotLoaded,        // an animation, texture, movie, effect or text block used before it loaded
    NotOwned,              // an entity deleted that the script does not own
    AssetNeverReleased,    // at the end: a model or movie requested and never released
    CameraNeverDestroyed,  // at the end: a camera never destroyed
    StillHeld,             // at the end: an entity or blip the script should no longer hold
    UnknownScenario,       // a ped scenario the game does not have
    BadArgument,           // an argument the native cannot take (a text range that ends before it starts)
};
inline constexpr int kRuleCount = 11;

// The rule's name, as scenario lines and reports spell it ("dead-handle", "wrong-kind" ...).
const char* ruleName(Rule rule);
// The rule of that name; false when there is none.
bool ruleByName(std::string_view name, Rule& rule);

struct RuleFault {
    Rule rule;
    std::string native;  // the native that broke it, or the asset kind for the end-of-session rules
    std::string detail;
    int frame = 0;
};

// A rule the game's use by the plug-in breaks on purpose: the behaviour prescribed for the
// plug-in needs it. Faults of that rule from that native or asset kind are not counted.
struct AllowedRuleBreak {
    Rule rule;
    std::string_view subject;  // native name or asset kind, as in RuleFault::native
    std::string_view reason;
};
const std::vector<AllowedRuleBreak>& allowedRuleBreaks();

void ruleFault(Rule rule, std::string_view native, std::string detail);
// Every fault of the session so far (allowed ones are never recorded).
const std::vector<RuleFault>& ruleFaults();
// The next fault of this rule is expected: it does not fail the run, and the run fails if it
// never comes.
void expectRuleFault(Rule rule);
// Faults not expected, and expected faults that never came, as problem lines.
std::vector<std::string> ruleProblems();
// The end-of-session rules, against the world as the script leaves it.
void checkSessionEndRules();

}  // namespace sim
