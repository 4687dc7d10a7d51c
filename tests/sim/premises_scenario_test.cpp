// Scenario lines and transcript lines for what the premises look like: the camera, the HUD, the
// warehouse's entity sets and the peds in it.
#include <gtest/gtest.h>

#include <sstream>

#include "premises/premises_fixture.h"
#include "scenarios/scenario.h"

namespace {

class PremisesScenarioTest : public PremisesTest {
protected:
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "t.scenario", out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

const char* const kEnterThroughTheDoor =
    "wait 1 frames\n"
    "move 51.55811 6485.7476 31.428875\n"
    "wait 1 frames\n"
    "press 0 51\n"
    "wait until state 7 within 400 frames\n"
    "wait until control within 400 frames\n";

// A hand-edited save with every upgrade: the dressing, the eight workers and the guard are told
// and can be expected; a wrong count fails naming what the world holds.
TEST_F(PremisesScenarioTest, TheDressedInteriorAndWhoWorksThereAreToldAndChecked) {
    ownSite(0, false, "Supply=60\r\nEquipmentUpgrade=1\r\nPersonalUpgrade=1\r\nSecurityUpgrade=1\r\nProducing=1\r\n");
    session.start();
    ASSERT_TRUE(run(std::string(kEnterThroughTheDoor) + "expect interior shows security_high\n"
                                                        "expect interior shows coke_cut_05\n"
                                                        "expect peds 9\n"
                                                        "expect peds 8 of 0x4B657AF8\n"
                                                        "expect peds 1 of 0xF161D212\n"
                                                        "expect camera player\n"
                                                        "expect hud shown\n"))
        << err.str();
    EXPECT_NE(out.str().find("people: 8 of model 0x4B657AF8, 1 of model 0xF161D212"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("interior: shows coke_cut_04, coke_cut_05, coke_press_basic"), std::string::npos)
        << out.str();
    // The population appears with the fade-in, not while the screen is black.
    EXPECT_LT(out.str().find("screen: fading in"), out.str().find("people: "));

    const struct {
        const char* line;
        const char* message;
    } failures[] = {
        {"expect peds 3\n", "t.scenario:1: expected 3 peds besides the player, found 9"},
        {"expect interior lacks security_low\n", "t.scenario:1: expected the warehouse to lack security_low; it shows"},
        {"expect camera spline\n", "t.scenario:1: expected the spline camera, the screen shows the player camera"},
        {"expect hud hidden\n", "t.scenario:1: expected HUD and radar hidden, the HUD is shown"},
        {"expect peds 1 of\n", "t.scenario:1: malformed line; usage: expect peds N [of MODEL]"},
    };
    for (const auto& f : failures) {
        EXPECT_FALSE(run(f.line)) << f.line;
        EXPECT_EQ(err.str().rfind(f.message, 0), 0u) << err.str();
    }

    // Leaving takes everybody away.
    ASSERT_TRUE(
        run("move 1088.6377 -3187.5063 -38.99347\n"
            "wait 1 frames\n"
            "press 0 51\n"
            "wait until state 0 within 300 frames\n"
            "expect peds 0\n"
            "wait 1 frames\n"))  // the frame after leaving takes the computer's blip away
        << err.str();
    EXPECT_NE(out.str().find("people: nobody but the player"), std::string::npos) << out.str();
}

// The purchase view and the tour show through scripted cameras with the HUD hidden.
TEST_F(PremisesScenarioTest, TheTourIsToldShotByShot) {
    session.start();
    setCash(2000000);
    ASSERT_TRUE(
        run("wait 1 frames\n"
            "move 51.55811 6485.7476 31.428875\n"
            "wait 1 frames\n"
            "press 0 51\n"
            "wait until state 1 within 30 frames\n"
            "wait 2 frames\n"
            "expect camera scripted\n"
            "expect hud hidden\n"
            "wait until state 3 within 400 frames\n"
            "expect camera spline\n"
            "expect interior shows equipment_basic\n"
            "expect interior lacks production_basic\n"
            "expect peds 0\n"
            "wait until state 7 within 1200 frames\n"
            "expect camera player\n"
            "expect hud shown\n"))
        << err.str();
    const std::string t = out.str();
    const std::size_t view = t.find("camera: scripted camera at 62.8, 6499.6, 37.3");
    const std::size_t shot1 = t.find("camera: spline shot from 1086.9, -3188.7, -38.0 to 1087.0, -3191.4, -38.2");
    const std::size_t shot3 = t.find("camera: spline shot from 1087.2, -3193.6, -38.9 to 1086.9, -3193.8, -39.0");
    const std::size_t back = t.find("camera: the player's view");
    ASSERT_NE(view, std::string::npos) << t;
    EXPECT_LT(view, shot1) << t;
    EXPECT_LT(shot1, shot3) << t;
    EXPECT_LT(shot3, back) << t;
    EXPECT_NE(t.find("player: hidden"), std::string::npos) << t;
}

}  // namespace
