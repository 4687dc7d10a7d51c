// Scenario lines for the player's vehicle, the loading prompt and the timer-bar rows on screen:
//
//     enter vehicle 0x9E7A8C0E
//     leave vehicle
//     loading prompt on
//     expect row contains SUPPLIES
#include <string>

#include "scenario.h"
#include "world.h"

namespace sim {
namespace {

// Throws rather than returning, so the handlers below carry on after the call knowing that the
// words they read exist.
[[noreturn]] void malformedLine(const std::string& usage) { throw ScenarioError{"malformed line; usage: " + usage}; }

// Registration is a side effect of initialising this constant. Initialisation order between source
// files is unspecified, so the registry must be usable whenever this runs.
const bool registered = [] {
    registerScenarioVerb("enter", "enter vehicle [MODEL] (a new vehicle at the player, who sits in the driver seat)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if ((line.size() != 2 && line.size() != 3) || line.word(1) != "vehicle") {
                                 malformedLine("enter vehicle [MODEL]");
                             }
                             // The model is optional: two words take the default hash, a third
                             // word replaces it.
                             const std::uint32_t model = line.size() == 3 ? scenarioHash(line, 2) : 0x9E7A8C0Eu;
                             Entity& p = player();
                             const int vehicle = createEntity(EntityKind::Vehicle, model, p.position, p.rotation.z);
                             // The player is looked up again instead of going through p, so these
                             // writes do not depend on the reference surviving createEntity.
                             player().vehicle = vehicle;
                             player().seat = -1;
                             return {};
                         });
    registerScenarioVerb("leave", "leave vehicle", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2 || line.word(1) != "vehicle") malformedLine("leave vehicle");
        // Only the player's link is cleared, with 0 meaning no vehicle. The vehicle entity is not
        // removed here and the seat keeps its value.
        player().vehicle = 0;
        return {};
    });
    registerScenarioVerb(
        "loading", "loading prompt on|off", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 3 || line.word(1) != "prompt" || (line.word(2) != "on" && line.word(2) != "off")) {
                malformedLine("loading prompt on|off");
            }
            // The check above leaves only two words, so anything other than "on" is "off" here.
            world().playerState.loadingPromptShown = line.word(2) == "on";
            return {};
        });
    registerScenarioExpectation("row", "expect row contains TEXT (a timer-bar text on screen)",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    if (line.size() < 4 || line.word(2) != "contains")
                                        malformedLine("expect row contains TEXT");
                                    // TEXT may hold several words, because everything from the
                                    // fourth word on is searched for as one string.
                                    const std::string wanted = line.rest(3);
                                    std::string seen;
                                    // One match anywhere in the last screen's texts passes. Until
                                    // then each text is collected for the failure message, so
                                    // texts A and B are listed as "A", "B".
                                    for (const PlacedText& t : ctx.session.lastScreen().texts) {
                                        if (t.text.text.find(wanted) != std::string::npos) return {};
                                        seen += (seen.empty() ? "\"" : ", \"") + t.text.text + "\"";
                                    }
                                    return "expected a row text containing \"" + wanted + "\", found " +
                                           (seen.empty() ? "nothing" : seen);
                                });
    return true;
}();

}  // namespace
}  // namespace sim
