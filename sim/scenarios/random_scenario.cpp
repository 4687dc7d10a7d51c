// Scenario line that fixes the plug-in's next random draws, so a scenario plays a chosen mission,
// zone or variant:
//
//     random 3 0 2
//
// queues 3, 0 and 2 as the results of the next three uniform integer draws, whatever they are for.
//
//     seed-random 1
//
// makes every later draw come from a fixed sequence, the same on every run and on every host.
#include <cstdint>
#include <string>
#include <vector>

#include "host/random.h"
#include "host/vector3.h"
#include "scenario.h"

namespace sim {
namespace {

const bool registered = [] {
    registerScenarioVerb("random",
                         "random V1 [V2 ...] (the results of the plug-in's next random integer draws, in order)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() < 2) malformedLine(line);
                             std::vector<std::int32_t> values;
                             for (std::size_t k = 1; k < line.size(); ++k) {
                                 const int value = scenarioInt(line, k);
                                 if (value < 0) throw ScenarioError{"a random draw is never negative: " + line.word(k)};
                                 values.push_back(value);
                             }
                             bm::queueRandomInts(values);
                             return {};
                         });
    registerScenarioVerb("seed-random", "seed-random N (the plug-in's random draws from a fixed sequence started at N)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() != 2) malformedLine(line);
                             const auto start = static_cast<std::uint32_t>(scenarioInt(line, 1));
                             bm::setRandomSeedSource([state = start]() mutable {
                                 state = state * 1664525u + 1013904223u;  // a plain LCG: the seeds only need to repeat
                                 return state;
                             });
                             return {};
                         });
    return true;
}();

}  // namespace
}  // namespace sim
