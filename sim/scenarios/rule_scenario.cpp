// Scenario line for a run that means to show a rule fault:
//
//     expect rule fault wrong-kind   # the next fault of this rule does not fail the run; the run
//                                    # fails if it never comes
#include <string>

#include "scenario.h"
#include "world/rules.h"

namespace sim {
namespace {

// The usage names every rule a line may expect.
std::string usage() {
    std::string names;
    for (int k = 0; k < kRuleCount; ++k) names += std::string(k ? ", " : "") + ruleName(static_cast<Rule>(k));
    return "expect rule fault RULE (one of " + names +
           "; the next fault of that rule is expected; the run fails if none comes)";
}

const bool registered =
    registerScenarioExpectation("rule", usage(), [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        Rule rule;
        if (line.size() != 4 || line.word(2) != "fault" || !ruleByName(line.word(3), rule)) malformedLine(line);
        expectRuleFault(rule);
        return {};
    });

}  // namespace
}  // namespace sim
