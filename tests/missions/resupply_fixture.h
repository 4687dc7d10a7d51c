// A session with premises owned at Morningwood (site 1) and the means to play a resupply mission
// from the business app's steal-supplies offer: in through the door, down at the desk, the offer
// taken with the random draws fixed, the contact's call answered, until the title card runs.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "missions/mission_record.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "to_the_app.h"
#include "world/world.h"

namespace bmtest {

// The owned site's door and delivery point.
inline constexpr const char* kDoor = "-1462.9211 -381.63074 38.85472";
inline constexpr const char* kDeliveryPoint = "-1460.4747 -385.5584 38.576054";

// From the door into the app; `draws` are queued for the offer (the mission first); the offer is
// confirmed, the call answered and listened to. Ends once the title card runs (the start state + 2).
inline std::string toTheTitleCard(const std::string& draws, int startState) {
    const std::string s = std::to_string(startState);
    return fromTheDoorToTheApp(std::string(kDoor) + " -134.16325") + R"(
random )" + draws +
           R"(
click 3015
click 101
expect state )" +
           s + R"(
expect app closed
wait until state )" +
           std::to_string(startState + 1) + R"( within 200 frames
wait 10 frames
expect phone ringing
phone answer
wait until state )" +
           std::to_string(startState + 2) + R"( within 2000 frames
)";
}

// The same, on until the title card is done and the mission's own first state runs.
inline std::string toTheMission(const std::string& draws, int startState) {
    return toTheTitleCard(draws, startState) + "wait until state " + std::to_string(startState + 3) +
           " within 600 frames\n";
}

// Into the premises with the cargo: the entry sequence ends inside and the pending supplies come
// in 1.5 s after the screen has faded in.
inline const char* const kSuppliesInside = R"(
wait until state 7 within 600 frames
wait until faded-in within 600 frames
wait 1600 ms
)";

// Nothing of the mission is left in the world.
inline const char* const kNothingLeft = R"(
expect mission entities 0
expect mission blips 0
expect relationship groups 0
)";

}  // namespace bmtest

class ResupplyMissionTest : public SimTest {
protected:
    void startOwned(int supplies) {
        session.writeFile("Brindlemoor.ini",
                          "[Factory]\r\nValid=1\r\nID=1\r\nFirstTime=0\r\nSupply=" + std::to_string(supplies) + "\r\n");
        session.start();
    }
    bool play(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "resupply.scenario", out, err);
    }
    // Every attacker vehicle still on the way drives up beside the player (with its crew), within
    // the 20 m its crew can see.
    static void bringAttackersAlongside() {
        float side = 6.0f;
        for (const bm::AttackerVehicle& g : bm::mission().entities.attackerVehicles) {
            if (g.finished || !sim::findEntity(g.vehicle)) continue;
            const sim::Vec3 at = sim::player().position;
            sim::placeVehicle(g.vehicle, sim::Vec3{at.x + side, at.y, at.z});
            side += 6.0f;
        }
    }
    std::ostringstream out;
    std::ostringstream err;
};
