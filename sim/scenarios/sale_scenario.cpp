// Scenario lines for the sale: starting it as a buyer in the business app does, getting into one
// of the sale vehicles, driving it to its drop-off points, walking to a door, wrecking a vehicle,
// and what is left to deliver, the rows on screen and the flares burning:
//
//     random 3          # the variant
//     sale start 1      # the Los Santos buyer
//     sale meeting
//     sale enter 1
//     sale drive 2
//     press 0 190
//     expect drops left 14
//     expect rows 2
//     sale wreck 1
//     expect flares 0
//
// The lines learn the sale's step from the script's state as the session tells the world; the
// start line sets it on the tester's behalf, as the app does when the buyer is chosen.
#include <string>

#include "app/mission_list.h"
#include "computer/mission_selection.h"
#include "host/script_state.h"
#include "missions/mission_record.h"
#include "missions/sell_mission.h"
#include "missions/sell_plan.h"
#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

const char* const kUsage =
    "sale start AREA | sale meeting | sale enter K | sale drive K | sale door K | sale wreck K "
    "(AREA 1 Los Santos, 0 Blaine County; K counts from 1)";

bool saleRunning() {
    const int s = scriptStateNow();
    return s >= bm::sale_state::kCall && s <= bm::sale_state::kResult;
}

// Sale vehicle K (from 1), or an error naming why there is none.
std::string saleVehicle(const ScenarioLine& line, std::size_t word, int& handle) {
    const int k = scenarioInt(line, word);
    const auto& vehicles = bm::mission().missionVehicles;
    if (scriptStateNow() != bm::sale_state::kDriving || k < 1 || static_cast<std::size_t>(k) > vehicles.size())
        return "no sale vehicle " + line.word(word) + " (" + std::to_string(vehicles.size()) + " in the sale)";
    handle = vehicles[static_cast<std::size_t>(k - 1)];
    if (handle == 0 || !findEntity(handle)) return "sale vehicle " + line.word(word) + " is no longer in the sale";
    return {};
}

// The sale vehicle the player sits in, by its index in the sale.
std::string playersSaleVehicle(std::size_t& index) {
    const auto& vehicles = bm::mission().missionVehicles;
    const int in = player().vehicle;
    for (std::size_t k = 0; k < vehicles.size(); ++k) {
        if (in != 0 && vehicles[k] == in) {
            index = k;
            return {};
        }
    }
    return "the player sits in no sale vehicle";
}

// The player, with the vehicle it sits in and everything in and on that, at the point.
void putPlayerAt(const bm::Vector3& p) {
    const Vec3 at{p.x, p.y, p.z};
    if (findEntity(player().vehicle)) {
        placeVehicle(player().vehicle, at);
    } else {
        player().position = at;
    }
}

std::string runSale(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() < 2) malformedLine(line);
    const std::string& what = line.word(1);
    if (what == "start") {
        if (line.size() != 3) malformedLine(line);
        const int area = scenarioInt(line, 2);
        if (area != 0 && area != 1) throw ScenarioError{"the sale area is 1 (Los Santos) or 0 (Blaine County)"};
        if (saleRunning()) return "a sale is already running";
        bm::runtime().scriptState = bm::pickSellMission(area);
        return {};
    }
    if (what == "meeting") {
        if (line.size() != 2) malformedLine(line);
        const auto& placements = bm::mission().missionPlacements;
        if (scriptStateNow() != bm::sale_state::kMeeting || placements.empty())
            return "the sale is not on its way to the meeting point";
        putPlayerAt(placements[0].position);
        return {};
    }
    if (line.size() != 3) malformedLine(line);
    int handle = 0;
    if (what == "enter") {
        if (std::string why = saleVehicle(line, 2, handle); !why.empty()) return why;
        seatPed(world().playerPed, handle, -1);
        return {};
    }
    if (what == "wreck") {
        if (std::string why = saleVehicle(line, 2, handle); !why.empty()) return why;
        wreckVehicle(*findEntity(handle));
        return {};
    }
    if (what == "drive" || what == "door") {
        const int k = scenarioInt(line, 2);
        if (scriptStateNow() != bm::sale_state::kDriving) return "the sale has no drop-off points now";
        const bm::MissionRecord& m = bm::mission();
        std::size_t index = 0;
        if (what == "drive") {
            if (std::string why = playersSaleVehicle(index); !why.empty()) return why;
        } else {
            // On foot: the door belongs to the vehicle the player last drove or sits in.
            const int current = bm::sellMission().currentVehicle;
            if (bm::sellMission().sellVariant != bm::sell::kDoorToDoor || current < 0)
                return "no door point to walk to";
            index = static_cast<std::size_t>(current);
            if (bm::sellMission().doorPoint) {
                index = static_cast<std::size_t>(bm::sellMission().doorVehicle);
            }
        }
        const auto& points = m.dropPointLists[index];
        const std::size_t at = static_cast<std::size_t>(k - 1) + (what == "door" ? 5 : 0);
        if (k < 1 || at >= points.size()) return "no drop-off point " + line.word(2) + " for this vehicle";
        if (bm::sell::isServed(points[at])) return "drop-off point " + line.word(2) + " has been served";
        if (what == "door") player().vehicle = 0;
        putPlayerAt(*points[at]);
        return {};
    }
    malformedLine(line);
}

int rowsOnScreen(const ScreenFrame& screen) {
    int rows = 0;
    for (const Sprite& s : screen.sprites) rows += s.dictionary == "timerbars" && s.texture == "all_black_bg";
    return rows;
}

const bool registered = [] {
    registerScenarioVerb("sale", kUsage, runSale);
    registerScenarioExpectation("drops", "expect drops left N (drops the sale can still make)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4 || line.word(2) != "left") malformedLine(line);
                                    const int wanted = scenarioInt(line, 3);
                                    const int left = bm::saleDropsLeft();
                                    if (left == wanted) return {};
                                    return "expected " + line.word(3) + " drops left, found " + std::to_string(left);
                                });
    registerScenarioExpectation("rows", "expect rows N (timer-bar rows on screen)",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 3) malformedLine(line);
                                    const int wanted = scenarioInt(line, 2);
                                    const int rows = rowsOnScreen(ctx.session.lastScreen());
                                    if (rows == wanted) return {};
                                    return "expected " + line.word(2) + " timer-bar rows on screen, found " +
                                           std::to_string(rows);
                                });
    registerScenarioExpectation("flares", "expect flares N (looped effects burning)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 3) malformedLine(line);
                                    const int wanted = scenarioInt(line, 2);
                                    const int burning = static_cast<int>(world().particleEffects.looped.size());
                                    if (burning == wanted) return {};
                                    return "expected " + line.word(2) + " flares burning, found " +
                                           std::to_string(burning);
                                });
    return true;
}();

}  // namespace
}  // namespace sim
