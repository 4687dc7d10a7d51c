// Scenario lines for what the premises look like from the player's seat:
//
//     expect interior shows security_high
//     expect interior lacks coke_cut_05
//     expect peds 9
//     expect peds 1 of 0xF161D212
//     expect camera spline
//     expect hud hidden
#include <string>

#include "scenario.h"
#include "world/cameras.h"
#include "world/interiors.h"
#include "world/world.h"

namespace sim {
namespace {

// Compares the world as it stands with what a scenario says the player should see: the warehouse's
// entity sets, the peds, the kind of camera, and the HUD with its radar. The checks are registered
// while the file's variables are initialised, and the usage texts, being constexpr, are ready by
// then. Each check turns down a malformed line, then answers an empty string or a sentence telling
// what it found instead. None of them runs a frame, so they judge the state the earlier lines
// left.
constexpr const char* kInteriorUsage = "expect interior shows|lacks ENTITY-SET";
constexpr const char* kPedsUsage = "expect peds N [of MODEL]";
constexpr const char* kCameraUsage = "expect camera player|scripted|spline";
constexpr const char* kHudUsage = "expect hud shown|hidden";

const bool registered = [] {
    registerScenarioExpectation(
        "interior", kInteriorUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 4 || (line.word(2) != "shows" && line.word(2) != "lacks")) malformedLine(line);
            const bool wanted = line.word(2) == "shows";
            const Interior& in = warehouseInterior();
            // `shows` needs a count of 1 and `lacks` a count of 0. The name is not checked against
            // a list of sets, so `lacks` also holds for a name no set carries.
            if (in.shownSets.count(line.word(3)) == (wanted ? 1u : 0u)) return {};
            std::string shown;
            for (const std::string& set : in.shownSets) shown += (shown.empty() ? "" : ", ") + set;
            return "expected the warehouse to " + std::string(wanted ? "show " : "lack ") + line.word(3) +
                   "; it shows " + (shown.empty() ? std::string("no entity sets") : shown);
        });
    registerScenarioExpectation("peds", kPedsUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        // Word 3 is read only when the line has five words, as the size tests come first.
        if (line.size() != 3 && (line.size() != 5 || line.word(3) != "of")) malformedLine(line);
        const int wanted = scenarioInt(line, 2);
        const bool anyModel = line.size() == 3;
        // The 0 is a filler that is never compared: anyModel short-circuits the model test below.
        const std::uint32_t model = anyModel ? 0 : scenarioHash(line, 4);
        int found = 0;
        for (const auto& [handle, e] : world().entities) {
            // Counts peds anywhere in the world, not just in the warehouse, and whatever their
            // health. The player's own ped is left out by its handle, so a world with nobody else
            // counts 0.
            if (e.kind == EntityKind::Ped && handle != world().playerPed && (anyModel || e.model == model)) ++found;
        }
        if (found == wanted) return {};
        return "expected " + std::to_string(wanted) + " peds besides the player" +
               (anyModel ? std::string() : " of model " + line.word(4)) + ", found " + std::to_string(found);
    });
    registerScenarioExpectation("camera", kCameraUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3) malformedLine(line);
        const Camera* cam = renderedCamera();
        // No rendered camera means the player's own view, and this has to be tested before the
        // nodes are read. Two nodes or more make a spline; a camera with none or one is a scripted
        // one.
        const std::string seen = !cam ? "player" : cam->nodes.size() >= 2 ? "spline" : "scripted";
        const std::string& wanted = line.word(2);
        // A misspelt kind is a malformed line, not a camera that failed to match.
        if (wanted != "player" && wanted != "scripted" && wanted != "spline") malformedLine(line);
        if (seen == wanted) return {};
        return "expected the " + wanted + " camera, the screen shows the " + seen + " camera";
    });
    registerScenarioExpectation("hud", kHudUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3 || (line.word(2) != "shown" && line.word(2) != "hidden")) malformedLine(line);
        const PlayerState& p = world().playerState;
        const bool wantShown = line.word(2) == "shown";
        // HUD and radar must agree: with one shown and the other hidden, both `shown` and `hidden`
        // fail, and the message names the state of each.
        if (p.hudShown == wantShown && p.radarShown == wantShown) return {};
        return std::string("expected HUD and radar ") + line.word(2) + ", the HUD is " +
               (p.hudShown ? "shown" : "hidden") + " and the radar " + (p.radarShown ? "shown" : "hidden");
    });
    return true;
}();

}  // namespace
}  // namespace sim
