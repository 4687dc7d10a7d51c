// A session with owned premises at the Morningwood site (site 1), the player at the desk with the
// business app open, and scenario text played against it: the way to start a resupply mission
// from the app's steal-supplies offer and to see what the mission left in the world.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "computer/business_app_fixture.h"
#include "host/script_state.h"
#include "missions/mission_record.h"
#include "ui/widget_rows.h"
#include "mission_world.h"
#include "scenario.h"

class ResupplyMissionTest : public BusinessAppTest {
public:
    // From the app's offer through the call and the title card to the mission's first own state.
    // `draw` picks the mission among the six (3 the truck, 4 the carrier, 5 the gang); `own` is
    // queued for the mission's own draws once the title card is done.
    static std::string playOpening(int draw, int start, const std::string& own);

protected:
    // Owned site 1, set up, production off so the supplies only change by the delivery.
    void startAtDesk(int supplies) {
        startWith(bmtest::saveFile(1, "FirstTime=0\r\nProducing=0\r\nProductVL=0\r\nSupply=" +
                                          std::to_string(supplies) + "\r\n"));
        openAppAtDesk();
    }

    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "mission.scenario", out, err);
    }

    // Back at the desk inside after a delivery, with the app open again.
    static std::string backToTheApp() {
        return "wait until control within 600 frames\n"
               "move 1087.244 -3194.306 -38.993465\n"
               "wait 2 frames\n"
               "press 0 51\n"
               "wait until state 8 within 600 frames\n"
               "wait 2 frames\n"
               "press 0 201\n"
               "wait until state 9 within 600 frames\n"
               "wait 1 frames\n";
    }

    // What the mission still holds in the world: entities, blips; empty once it has ended.
    static std::string leftovers() {
        std::string all;
        for (const std::string& line : sim::missionLeftovers()) all += line + "\n";
        return all;
    }

    std::ostringstream out;
    std::ostringstream err;
};

inline std::string ResupplyMissionTest::playOpening(int draw, int start, const std::string& own) {
    return "random " + std::to_string(draw) +
           "\n"
           "click 3015\n"
           "click 101\n"
           "expect state " +
           std::to_string(start) +
           "\n"
           "wait until state " +
           std::to_string(start + 1) +
           " within 200 frames\n"
           "phone answer\n"
           "wait until state " +
           std::to_string(start + 2) + " within 1500 frames\n" + (own.empty() ? "" : "random " + own + "\n") +
           "wait until state " + std::to_string(start + 3) + " within 600 frames\n";
}
