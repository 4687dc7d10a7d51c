// Scenario lines for the player's body and money: where it stands, the controls it presses, its
// health and its character's cash:
//
//     move 51.558 6485.748 31.429 -44.5
//     press 0 51
//     health 150
//     cash 2000000
//     cash unreadable
//     cash readable
//     show-cash after the sale
//     expect cash 1990000
//     expect position 51.5 6485.7 31.4
#include <cmath>
#include <cstdio>
#include <string>

#include "scenario.h"
#include "world/controls.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace sim {
namespace {

// An amount with a comma between the groups of three digits: 2,000,000.
std::string withThousands(long long amount) {
    // The sign is kept out of this buffer, so the grouping below counts digits alone; 32
    // characters hold the 19 digits of the largest long long.
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lld", amount < 0 ? -amount : amount);
    std::string out = amount < 0 ? "-" : "";
    for (int k = 0; k < n; ++k) {
        // n - k is the number of digits still to write, this one included, so a comma falls
        // wherever a multiple of three remains. For 2000000, n is 7 and the commas come before k =
        // 1 and k = 4. The k > 0 test keeps 100000 from starting with a comma, since there n - k
        // is 6 at the first digit.
        if (k > 0 && (n - k) % 3 == 0) out.push_back(',');
        out.push_back(digits[k]);
    }
    return out;
}

// The cash statistic the game keeps for the player's character, chosen by the player's model.
std::uint32_t cashStatistic() {
    // The model is looked up afresh on each call, so the cash lines follow the character the
    // player is at that moment. A model other than the two listed here falls to the default.
    switch (player().model) {
        case 0x9B22DBAFu:
            return kCashStatFranklin;
        case 0x9B810FA2u:
            return kCashStatTrevor;
        default:
            return kCashStatMichael;
    }
}

// The player character's cash, -1 when the game keeps none for it.
int cashNow() {
    // Reads the stored statistics directly, so `cash unreadable` does not affect what `expect
    // cash` and `show-cash` see. Using find rather than [] keeps a mere look from creating an
    // entry of 0.
    const auto& stats = world().playerState.stats;
    auto it = stats.find(cashStatistic());
    return it == stats.end() ? -1 : it->second;
}

// The lambda runs while this variable is initialised, which is what registers the lines; no other
// code here calls it, and the value itself carries nothing.
const bool registered = [] {
    registerScenarioVerb("move", "move X Y Z [HEADING]", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        // The size counts the verb too: four words are a move without a heading, five one with it.
        // The reads by index below rely on malformedLine not returning.
        if (line.size() != 4 && line.size() != 5) malformedLine(line);
        Entity& p = player();
        p.position = Vec3{scenarioFloat(line, 1), scenarioFloat(line, 2), scenarioFloat(line, 3)};
        // Without a heading the player keeps facing as before.
        if (line.size() == 5) p.rotation.z = scenarioFloat(line, 4);
        // Ends a walk under way, which belongs to the place the player has just left.
        pedState().playerWalk.active = false;
        return {};
    });
    registerScenarioVerb("press", "press PAD CONTROL (the control is pressed during the next frame, which runs)",
                         [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                             if (line.size() != 3) malformedLine(line);
                             // The press has to be set before the frame runs, or the frame would
                             // pass without it. As the verb runs that frame itself, a line after
                             // it sees the outcome.
                             pressControl(scenarioInt(line, 1), scenarioInt(line, 2), 1);
                             ctx.transcript.run(1);
                             return {};
                         });
    registerScenarioVerb("health", "health N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2) malformedLine(line);
        player().health = scenarioInt(line, 1);
        return {};
    });
    registerScenarioVerb(
        "cash",
        "cash N (the player character's cash) / cash unreadable (the game answers no statistic read from now on) / "
        "cash readable",
        [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 2) malformedLine(line);
            if (line.word(1) == "unreadable" || line.word(1) == "readable") {
                // The flag holds until the opposite word is given, and the stored amounts stay as
                // they are.
                world().playerState.statReadsFail = line.word(1) == "unreadable";
            } else {
                // Sets the amount for the present character only, adding the entry if there is
                // none, and leaves the unreadable flag alone.
                world().playerState.stats[cashStatistic()] = scenarioInt(line, 1);
            }
            return {};
        });
    registerScenarioVerb("show-cash", "show-cash [TEXT] (the player character's cash in the transcript)",
                         [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                             const std::string how = line.rest(1);
                             // Cash reads as the HUD and the demo road's narration write it: $2,000,000.
                             std::string text = "cash: $";
                             text += withThousands(cashNow());
                             // With 2000000 in cash, `show-cash after the sale` gives "cash:
                             // $2,000,000, after the sale".
                             if (!how.empty()) text += ", " + how;
                             ctx.transcript.say(text);
                             return {};
                         });
    registerScenarioExpectation("cash", "expect cash N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3) malformedLine(line);
        const int wanted = scenarioInt(line, 2);
        const int actual = cashNow();
        // An empty string means the expectation holds; other text is the reason it does not.
        if (actual == wanted) return {};
        return "expected the player's cash to be " + std::to_string(wanted) + ", found " + std::to_string(actual);
    });
    registerScenarioExpectation(
        "position", "expect position X Y Z [TOLERANCE] (the player's, default tolerance 0.1 m)",
        [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 5 && line.size() != 6) malformedLine(line);
            const Vec3 want{scenarioFloat(line, 2), scenarioFloat(line, 3), scenarioFloat(line, 4)};
            const float tolerance = line.size() == 6 ? scenarioFloat(line, 5) : 0.1f;
            const Vec3 at = player().position;
            const float dx = at.x - want.x, dy = at.y - want.y, dz = at.z - want.z;
            // Straight-line distance, so height counts as much as the ground plan, and a distance
            // equal to the tolerance passes. With the player at 51.558, 6485.748, 31.429 and 51.5,
            // 6485.7, 31.4 wanted, the offsets 0.058, 0.048 and 0.029 make about 0.081 m, within
            // the default 0.1.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance) return {};
            char buffer[160];
            std::snprintf(buffer, sizeof buffer,
                          "expected the player within %.2f m of %.3f, %.3f, %.3f; it is at %.3f, %.3f, %.3f", tolerance,
                          want.x, want.y, want.z, at.x, at.y, at.z);
            return buffer;
        });
    return true;
}();

}  // namespace
}  // namespace sim
