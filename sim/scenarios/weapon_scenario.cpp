// Scenario lines for the player's weapons:
//
//     select weapon 0x1B06D571          # the player takes the weapon in hand, if the game lets it
//     expect weapon 0xA2719263          # the weapon in the player's hand
//     expect weapon switching forbidden # whether the player may switch weapons
#include <charconv>
#include <cstdio>
#include <string>

#include "scenario.h"
#include "world/ped_state.h"
#include "world/rules.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kSelectUsage = "select weapon WEAPON";
constexpr const char* kExpectUsage = "expect weapon WEAPON | expect weapon switching allowed|forbidden";

const bool registered = [] {
    registerScenarioVerb("select", kSelectUsage, [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        if (line.size() != 3 || line.word(1) != "weapon") malformedLine(line);
        const std::uint32_t weapon = scenarioHash(line, 2, "weapon");
        const int ped = world().playerPed;
        if (!canSwitchWeapons(ped)) {
            ctx.transcript.say("the game does not let the player switch weapons");
            return {};
        }
        pedState().weaponInHand[ped] = weapon;
        return {};
    });
    registerScenarioExpectation("weapon", kExpectUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        const int ped = world().playerPed;
        if (line.size() == 4 && line.word(2) == "switching") {
            if (line.word(3) != "allowed" && line.word(3) != "forbidden") malformedLine(line);
            const bool wantAllowed = line.word(3) == "allowed";
            if (canSwitchWeapons(ped) == wantAllowed) return {};
            return "expected weapon switching " + line.word(3) + ", it is " +
                   (canSwitchWeapons(ped) ? "allowed" : "forbidden");
        }
        if (line.size() != 3) malformedLine(line);
        const std::uint32_t wanted = scenarioHash(line, 2, "weapon");
        if (weaponInHand(ped) == wanted) return {};
        return "expected the player to hold weapon " + hex32(wanted) + ", it holds " + hex32(weaponInHand(ped));
    });
    return true;
}();

}  // namespace
}  // namespace sim
