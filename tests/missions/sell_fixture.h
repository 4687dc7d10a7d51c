// A session with owned premises and a sale played from scenario lines: the variant fixed, the
// call declined, the player brought to the meeting point, then driving and dropping.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "business/business_state.h"
#include "host/script_state.h"
#include "missions/mission_record.h"
#include "missions/sell_mission.h"
#include "missions/sell_plan.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "ui/widget_rows.h"
#include "world/player_state.h"

namespace selltest {

// Drop-help and deliver texts the simulated game knows, so the help and objectives read as words.
inline const char* const kSaleLabels =
    "label BKR_SELL_GDS the goods\n"
    "label BKR_SELL_HLP Hold to drop ~a~\n"
    "label BKR_SELL_DOR Hold to hand over ~a~\n"
    "label BKR_SELL_DLV Deliver ~a~\n";

inline std::string saveFile(int product, const std::string& extra = "") {
    return "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=" + std::to_string(product) + "\r\n" + extra;
}

// From outside the premises to the first frame of the drive: the variant (and variant 4's model)
// drawn as given, the contact's call declined, the player at the meeting point.
inline std::string reachDrive(int variant, int area, int modelDraw = 1) {
    std::string s = "random " + std::to_string(variant) +
                    (variant == bm::sell::kSingleRun ? " " + std::to_string(modelDraw) : "") + "\nsale start " +
                    std::to_string(area) +
                    "\nwait until state 54 within 200 frames\n"
                    "wait 10 frames\n"
                    "expect phone ringing\n"
                    "phone decline\n"
                    "wait until state 56 within 900 frames\n"
                    "sale meeting\n"
                    "wait until state 58 within 60 frames\n"
                    "wait 5 frames\n";
    return s;
}

// One drop at point `point` (from 1) of sale vehicle `vehicle`, the way the variant makes it.
inline std::string dropAt(int variant, int vehicle, int point) {
    const std::string v = std::to_string(vehicle);
    const std::string p = std::to_string(point);
    std::string s = "sale enter " + v + "\nwait 1 frames\nsale drive " + p + "\nwait 1 frames\n";
    switch (variant) {
        case bm::sell::kChain:
        case bm::sell::kSingleRun:
        case bm::sell::kParkedSwap:
            break;
        case bm::sell::kDoorToDoor:
            s += "sale door " + p + "\nwait 1 frames\npress 0 190\nwait 1 frames\n";
            break;
        default:
            s += "press 0 190\nwait 1 frames\n";
            break;
    }
    return s;
}

inline int pointsPerVehicle(int variant) {
    return variant == bm::sell::kSingleRun || variant == bm::sell::kParkedSwap ? 1 : 5;
}

// `drops` drops, vehicle after vehicle in list order.
inline std::string makeDrops(int variant, int drops) {
    std::string s;
    const int per = pointsPerVehicle(variant);
    for (int d = 0; d < drops; ++d) s += dropAt(variant, d / per + 1, d % per + 1);
    return s;
}

// Every sale vehicle not yet emptied is wrecked, with the player out of it.
inline std::string wreckTheRest(int variant, int vehicles, int drops) {
    const int per = pointsPerVehicle(variant);
    std::string s = "leave vehicle\nwait 1 frames\n";
    for (int k = drops / per + 1; k <= vehicles; ++k) s += "sale wreck " + std::to_string(k) + "\nwait 1 frames\n";
    return s;
}

// The handle of sale vehicle `number`, counted from 1 as the scenario lines count; 0 once the
// sale has handed it back.
inline int saleVehicle(int number) { return bm::sale_slot::kSaleVehicles.slot(number - 1).in(bm::mission()); }

inline const char* const kToTheEnd = "wait until state 0 within 900 frames\nwait 2 frames\n";

}  // namespace selltest

class SellTest : public SimTest {
protected:
    explicit SellTest(sim::SessionOptions options = {}) : SimTest(options) {}

    void startWith(const std::string& save) {
        session.writeFile("Brindlemoor.ini", save);
        session.start();
        session.runFrames(2);
    }

    bool run(const std::string& text) {
        out.str("");
        err.str("");
        return sim::runScenarioText(session, text, "sale.scenario", out, err);
    }

    int cash() const { return session.world().playerState.stats[sim::kCashStatMichael]; }

    // What the sale could leave behind: blips other than the entrance's, burning effects, entities
    // still held by the script, pickups. Empty when nothing is left.
    std::string leftovers() const {
        std::string found;
        const sim::World& w = session.world();
        for (const auto& [handle, blip] : w.blips) {
            if (handle != bm::business().entranceBlip) found += "blip " + std::to_string(handle) + "; ";
        }
        for (const auto& [handle, effect] : w.particleEffects.looped) found += "effect " + effect.name + "; ";
        for (const auto& [handle, e] : w.entities) {
            if (sim::heldByScript(e) && handle != w.playerPed) found += "entity held " + std::to_string(handle) + "; ";
            if (e.kind == sim::EntityKind::Pickup) found += "pickup " + std::to_string(handle) + "; ";
        }
        if (!bm::timerBarRows().rows.empty()) found += "timer-bar rows; ";
        return found;
    }

    std::ostringstream out;
    std::ostringstream err;
};
