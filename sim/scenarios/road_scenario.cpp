// Scenario line that lays a node of the road network, where the game would find a road:
//
//     road 120.5 -80 29 90
//
// The road-node queries of the plug-in then find it (the nearest node within 300 m of the point
// asked about).
#include <string>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

const bool registered = [] {
    registerScenarioVerb("road", "road X Y Z HEADING (a road node, with the heading of its lane)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() != 5) malformedLine(line);
                             world().roadNodes.push_back(RoadNode{scenarioFloat(line, 1), scenarioFloat(line, 2),
                                                                  scenarioFloat(line, 3), scenarioFloat(line, 4)});
                             return {};
                         });
    return true;
}();

}  // namespace
}  // namespace sim
