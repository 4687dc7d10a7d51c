// Scenario line that fixes the plug-in's next random draws, so a scenario plays a chosen mission,
// zone or variant:
//
//     random 3 0 2
//
// queues 3, 0 and 2 as the results of the next three uniform integer draws, whatever they are for.
#include <string>
#include <vector>

#include "host/vector3.h"
#include "scenario.h"

namespace sim {
namespace {

const bool registered = [] {
    registerScenarioVerb(
        "random", "random V1 [V2 ...] (the results of the plug-in's next random integer draws, in order)",
        [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() < 2) throw ScenarioError{"malformed line; usage: random V1 [V2 ...]"};
            std::vector<std::int32_t> values;
            for (std::size_t k = 1; k < line.size(); ++k) {
                const int value = scenarioInt(line, k);
                if (value < 0) throw ScenarioError{"a random draw is never negative: " + line.word(k)};
                values.push_back(value);
            }
            bm::queueRandomInts(values);
            return {};
        });
    return true;
}();

}  // namespace
}  // namespace sim
