// Scenario line for the attacker vehicles coming after the player:
//
//     expect chasers 2              # two vehicles chase the player
//     expect chasers 1 within 30    # one of them is within 30 m of the player
#include <cmath>
#include <string>

#include "scenario.h"
#include "world/vehicle_chase.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kUsage = "expect chasers N [within METRES]";

const bool registered = [] {
    registerScenarioExpectation("chasers", kUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3 && (line.size() != 5 || line.word(3) != "within")) {
            malformedLine(line);
        }
        const int wanted = scenarioInt(line, 2);
        const float range = line.size() == 5 ? scenarioFloat(line, 4) : -1.0f;
        const Vec3 at = player().position;
        int found = 0;
        for (int vehicle : vehiclesChasing(world().playerPed)) {
            const Vec3& p = findEntity(vehicle)->position;
            const float d =
                std::sqrt((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z));
            if (range < 0.0f || d <= range) ++found;
        }
        if (found == wanted) return {};
        return "expected " + std::to_string(wanted) + " vehicles chasing the player" +
               (range < 0.0f ? std::string() : " within " + line.word(4) + " m") + ", found " + std::to_string(found);
    });
    return true;
}();

}  // namespace
}  // namespace sim
