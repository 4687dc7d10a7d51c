// Scenario lines for time passing, and for the script's state as the session that runs the plug-in
// tells the world:
//
//     wait 10 frames
//     wait 3000 ms
//     wait until state 9 within 600 frames
//     wait until faded-in
//     expect state 0
#include <cstddef>
#include <functional>
#include <string>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

// The condition of a `wait until` line and the words it takes, or a malformed line.
struct WaitCondition {
    std::function<bool()> holds;
    std::string what;  // said when it does not come
    std::size_t used = 3;
};

WaitCondition waitCondition(const ScenarioLine& line) {
    const std::string& condition = line.word(2);
    if (condition == "state") {
        if (line.size() < 4) malformedLine(line);
        const int wanted = scenarioInt(line, 3);
        return {[wanted] { return scriptStateNow() == wanted; }, "no ScriptState " + std::to_string(wanted), 4};
    }
    if (condition == "faded-in") return {[] { return screenFadedIn(); }, "the screen did not fade in"};
    if (condition == "faded-out") return {[] { return screenFadedOut(); }, "the screen did not fade out"};
    if (condition == "control") return {[] { return world().playerState.control; }, "the player did not get control"};
    malformedLine(line);
}

std::string waitUntil(ScenarioContext& ctx, const ScenarioLine& line) {
    const WaitCondition c = waitCondition(line);
    int limit = 3000;
    if (line.size() == c.used + 3 && line.word(c.used) == "within" &&
        (line.word(c.used + 2) == "frames" || line.word(c.used + 2) == "frame")) {
        limit = scenarioInt(line, c.used + 1);
    } else if (line.size() != c.used) {
        malformedLine(line);
    }
    for (int i = 0; i < limit; ++i) {
        if (c.holds()) return {};
        ctx.transcript.run(1);
    }
    if (c.holds()) return {};
    return c.what + " within " + std::to_string(limit) + " frames (ScriptState is " + std::to_string(scriptStateNow()) +
           ")";
}

const bool registered = [] {
    registerScenarioVerb(
        "wait", "wait N frames | wait N ms | wait until state N | faded-in | faded-out | control [within M frames]",
        [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
            if (line.size() >= 3 && line.word(1) == "until") return waitUntil(ctx, line);
            if (line.size() != 3) malformedLine(line);
            const int n = scenarioInt(line, 1);
            if (n < 0) malformedLine(line);
            const std::string unit = line.word(2);
            if (unit == "frames" || unit == "frame") {
                ctx.transcript.run(n);
            } else if (unit == "ms") {
                ctx.transcript.runFor(n);
            } else {
                malformedLine(line);
            }
            return {};
        });
    registerScenarioExpectation(
        "state", "expect state N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 3) malformedLine(line);
            const int wanted = scenarioInt(line, 2);
            const int actual = scriptStateNow();
            if (actual == wanted) return {};
            return "expected ScriptState " + std::to_string(wanted) + ", found " + std::to_string(actual);
        });
    return true;
}();

}  // namespace
}  // namespace sim
