// Scenario lines for pickups:
//
//     collect                 # walks the player onto the nearest pickup, which the game collects
//     collect 2               # the second pickup in the world, in order of creation
//     pickup range 150        # pickups make their objects within 150 m of the player from now on
//     expect pickups 1        # one pickup lies in the world
//     expect pickup objects 0 # no pickup shows its object (the player is too far from them)
#include <cmath>
#include <cstdio>
#include <string>

#include "scenario.h"
#include "world/pickups.h"

namespace sim {
namespace {

// The pickup a `collect` line means: the nth in the world (from 1), or the nearest to the player.
int chosenPickup(const ScenarioLine& line) {
    const std::vector<int> pickups = pickupsInWorld();
    if (line.size() == 2) {
        const int n = scenarioInt(line, 1);
        return n >= 1 && static_cast<std::size_t>(n) <= pickups.size() ? pickups[static_cast<std::size_t>(n - 1)] : 0;
    }
    int nearest = 0;
    float best = 0;
    for (int pickup : pickups) {
        const float d = distanceBetween(world().entities.at(pickup).position, player().position);
        if (nearest == 0 || d < best) nearest = pickup, best = d;
    }
    return nearest;
}

bool stillLies(int pickup) {
    const Entity* e = findEntity(pickup);
    return e && !e->collected;
}

std::string countMismatch(std::size_t wanted, std::size_t seen, const char* what) {
    if (seen == wanted) return {};
    return "expected " + std::to_string(wanted) + " " + what + ", found " + std::to_string(seen);
}

const bool registered = [] {
    registerScenarioVerb(
        "collect", "collect [N] (walks onto the nearest pickup, or the Nth in the world, and runs the frame)",
        [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
            if (line.size() > 2) malformedLine(line);
            const int pickup = chosenPickup(line);
            if (pickup == 0) {
                return "no such pickup in the world (" + std::to_string(pickupsInWorld().size()) + " lie there)";
            }
            const Vec3 at = world().entities.at(pickup).position;
            player().position = at;
            ctx.transcript.run(1);
            if (stillLies(pickup)) return "the pickup was not collected (the player must be on foot and alive)";
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "picked up the pickup at %.1f, %.1f, %.1f", at.x, at.y, at.z);
            ctx.transcript.say(buffer);
            return {};
        });
    registerScenarioVerb("pickup", "pickup range METRES (pickups make their objects within METRES of the player)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() != 3 || line.word(1) != "range") malformedLine(line);
                             const float metres = scenarioFloat(line, 2);
                             if (!(metres >= 0.0f)) malformedLine(line);
                             setPickupStreamRange(metres);
                             return {};
                         });
    registerScenarioExpectation("pickups", "expect pickups N (pickups lying in the world)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 3) malformedLine(line);
                                    return countMismatch(static_cast<std::size_t>(scenarioInt(line, 2)),
                                                         pickupsInWorld().size(), "pickups in the world");
                                });
    registerScenarioExpectation("pickup", "expect pickup objects N (pickups showing their object in the world)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4 || line.word(2) != "objects") malformedLine(line);
                                    return countMismatch(static_cast<std::size_t>(scenarioInt(line, 3)),
                                                         static_cast<std::size_t>(pickupObjectsStanding()),
                                                         "pickup objects in the world");
                                });
    return true;
}();

}  // namespace
}  // namespace sim
