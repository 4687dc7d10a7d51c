// Scenario line for a world door's lock state:
//
//     expect door -565.17 276.63 83.29 unlocked
#include <string>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

// Words count from 0 with "expect" and "door" included, so a line has six: X, Y and Z are words 2
// to 4 and the wanted state is word 5.
constexpr const char* kUsage = "expect door X Y Z locked|unlocked";

const bool registered = [] {
    registerScenarioExpectation("door", kUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 6 || (line.word(5) != "locked" && line.word(5) != "unlocked")) {
            malformedLine(line);
        }
        const Vec3 point{scenarioFloat(line, 2), scenarioFloat(line, 3), scenarioFloat(line, 4)};
        const Door* door = doorNear(point, 2.0f);
        if (!door) return "no door within 2 m of the point";
        const bool wantLocked = line.word(5) == "locked";
        // Any nonzero lock value counts as locked. The empty string means the expectation holds;
        // other text is the failure shown.
        if ((door->locked != 0) == wantLocked) return {};
        return "expected the door " + line.word(5) + ", it is " + (door->locked ? "locked" : "unlocked");
    });
    return true;
}();

}  // namespace
}  // namespace sim
