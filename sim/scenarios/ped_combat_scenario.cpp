// Scenario lines for a fight: peds killed, seeing the player, shooting; the player's wanted
// level; and what is left of the relationship groups.
//
//     kill ped index 0
//     kill ped model 0xF161D212
//     let ped index 1 see player
//     make ped model 0xF161D212 shoot 30 frames
//     wanted level 3
//     expect wanted level 3
//     expect relationship groups 0
//
// A ped is named by its index among the peds the game holds besides the player, in order of
// creation (0 the first), or by its model (the first living ped of that model).
#include <algorithm>
#include <string>

#include "scenario.h"
#include "world/driving.h"
#include "world/ped_combat.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kKillUsage = "kill ped index N | kill ped model MODEL";
constexpr const char* kSeeUsage = "let ped index N see player | let ped model MODEL see player";
constexpr const char* kShootUsage = "make ped index N shoot [F frames] | make ped model MODEL shoot [F frames]";
constexpr const char* kWantedUsage = "wanted level N (0 to 5)";
constexpr const char* kExpectWantedUsage = "expect wanted level N";
constexpr const char* kGroupsUsage = "expect relationship groups N";

// The ped named by words k ("index N" or "model MODEL"), or 0 with `why` set.
int namedPed(const ScenarioLine& line, std::size_t k, std::string& why) {
    if (line.word(k) == "index") {
        const int wanted = scenarioInt(line, k + 1);
        if (const int ped = pedWithIndex(wanted); ped != 0) return ped;
        int peds = 0;
        for (const auto& [handle, e] : world().entities)
            peds += e.kind == EntityKind::Ped && handle != world().playerPed;
        why = "there is no ped with index " + std::to_string(wanted) + " (" + std::to_string(peds) +
              " peds besides the player)";
        return 0;
    }
    if (line.word(k) == "model") {
        const std::uint32_t model = scenarioHash(line, k + 1);
        for (const auto& [handle, e] : world().entities) {
            if (e.kind == EntityKind::Ped && handle != world().playerPed && e.model == model && e.health > 0) {
                return handle;
            }
        }
        why = "no living ped of model " + line.word(k + 1);
        return 0;
    }
    malformedLine(line);
}

const bool registered = [] {
    registerScenarioVerb("kill", kKillUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 4 || line.word(1) != "ped") malformedLine(line);
        std::string why;
        const int ped = namedPed(line, 2, why);
        if (!ped) return why;
        findEntity(ped)->health = 0;
        return {};
    });
    registerScenarioVerb("let", kSeeUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 6 || line.word(1) != "ped" || line.word(4) != "see" || line.word(5) != "player") {
            malformedLine(line);
        }
        std::string why;
        const int ped = namedPed(line, 2, why);
        if (!ped) return why;
        letPedSeePlayer(ped);
        return {};
    });
    registerScenarioVerb("make", kShootUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        const bool timed = line.size() == 7;
        if ((line.size() != 5 && !timed) || line.word(1) != "ped" || line.word(4) != "shoot" ||
            (timed && line.word(6) != "frames")) {
            malformedLine(line);
        }
        const int frames = timed ? scenarioInt(line, 5) : 1;
        if (frames < 1) malformedLine(line);
        std::string why;
        const int ped = namedPed(line, 2, why);
        if (!ped) return why;
        makePedShoot(ped, frames);
        return {};
    });
    registerScenarioVerb("wanted", kWantedUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3 || line.word(1) != "level") malformedLine(line);
        const int level = scenarioInt(line, 2);
        if (level < 0 || level > 5) malformedLine(line);
        PedState& s = pedState();
        s.wantedLevel = std::min(level, s.maxWantedLevel);
        s.pendingWantedLevel = s.wantedLevel;
        return {};
    });
    registerScenarioExpectation("wanted", kExpectWantedUsage,
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4 || line.word(2) != "level") malformedLine(line);
                                    const int wanted = scenarioInt(line, 3);
                                    if (pedState().wantedLevel == wanted) return {};
                                    return "expected wanted level " + std::to_string(wanted) + ", the player has " +
                                           std::to_string(pedState().wantedLevel);
                                });
    registerScenarioExpectation(
        "relationship", kGroupsUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 4 || line.word(2) != "groups") malformedLine(line);
            const int wanted = scenarioInt(line, 3);
            const int found = static_cast<int>(pedCombat().groups.size());
            if (found == wanted) return {};
            std::string names;
            for (const auto& [hash, name] : pedCombat().groups) names += (names.empty() ? " (" : ", ") + name;
            return "expected " + std::to_string(wanted) + " relationship groups made by the script, found " +
                   std::to_string(found) + names + (names.empty() ? "" : ")");
        });
    return true;
}();

}  // namespace
}  // namespace sim
