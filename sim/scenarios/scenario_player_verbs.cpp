// Scenario lines for the player's vehicle, the loading prompt and the timer-bar rows on screen:
//
//     enter vehicle 0x9E7A8C0E
//     enter vehicle nearest
//     leave vehicle
//     loading prompt on
//     expect row contains SUPPLIES
#include <cmath>
#include <string>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

// The vehicle nearest to the point within `range` metres, 0 when there is none.
int nearestVehicle(const Vec3& at, float range) {
    // 0 stands for no vehicle, and the caller tests for it.
    int best = 0;
    // Starting at the range makes it the limit as well. With a range of 10 and vehicles at 12, 7
    // and 9 metres, 12 is passed over, 7 is taken and 9 no longer beats it. A vehicle at exactly
    // 10 still counts.
    float bestDistance = range;
    for (const auto& [handle, e] : world().entities) {
        if (e.kind != EntityKind::Vehicle) continue;
        const float dx = e.position.x - at.x, dy = e.position.y - at.y, dz = e.position.z - at.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d <= bestDistance) {
            best = handle;
            bestDistance = d;
        }
    }
    return best;
}

// The lambda runs once, while the statics are initialised; the bool exists only to make that
// happen.
const bool registered = [] {
    registerScenarioVerb(
        "enter",
        "enter vehicle [MODEL] | enter vehicle nearest (a new vehicle at the player, or the nearest one within 10 m)",
        [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if ((line.size() != 2 && line.size() != 3) || line.word(1) != "vehicle") {
                malformedLine(line);
            }
            Entity& p = player();
            int vehicle = 0;
            // This word is tested before the model is parsed, since scenarioHash would reject it
            // as not being a number.
            if (line.size() == 3 && line.word(2) == "nearest") {
                vehicle = nearestVehicle(p.position, 10.0f);
                if (vehicle == 0) return "no vehicle within 10 m of the player";
            } else {
                // The model may be left out, and then this default is used. A word that is no hash
                // throws from scenarioHash before a vehicle is created.
                const std::uint32_t model = line.size() == 3 ? scenarioHash(line, 2) : 0x9E7A8C0Eu;
                vehicle = createEntity(EntityKind::Vehicle, model, p.position, p.rotation.z);
            }
            seatPed(world().playerPed, vehicle, -1);
            return {};
        });
    registerScenarioVerb("leave", "leave vehicle", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2 || line.word(1) != "vehicle") malformedLine(line);
        // Only the player's link to the vehicle is cleared; the entity is not removed here.
        player().vehicle = 0;
        return {};
    });
    registerScenarioVerb(
        "loading", "loading prompt on|off", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 3 || line.word(1) != "prompt" || (line.word(2) != "on" && line.word(2) != "off")) {
                malformedLine(line);
            }
            // The check above let only on and off through, so whatever is not on means off.
            world().playerState.loadingPromptShown = line.word(2) == "on";
            return {};
        });
    registerScenarioExpectation("row", "expect row contains TEXT (a timer-bar text on screen)",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    // Without this check a line that lacks TEXT would search for
                                    // an empty string, which is found in every text.
                                    if (line.size() < 4 || line.word(2) != "contains") malformedLine(line);
                                    const std::string wanted = line.rest(3);
                                    std::string seen;
                                    for (const PlacedText& t : ctx.session.lastScreen().texts) {
                                        if (t.text.text.find(wanted) != std::string::npos) return {};
                                        // The list grows as the search goes on, so when nothing
                                        // matches it already names each text on screen, quoted and
                                        // parted by commas: "SUPPLIES", "STOCK".
                                        seen += (seen.empty() ? "\"" : ", \"") + t.text.text + "\"";
                                    }
                                    return "expected a row text containing \"" + wanted + "\", found " +
                                           (seen.empty() ? "nothing" : seen);
                                });
    return true;
}();

}  // namespace
}  // namespace sim
