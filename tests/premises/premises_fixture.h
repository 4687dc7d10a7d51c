// A session in which the player walks up to the premises: save files that own a site, the
// player placed and turned, controls pressed, cash set, game labels the premises show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "business/business_state.h"
#include "host/script_state.h"
#include "sim_fixture.h"
#include "world/controls.h"
#include "world/world.h"

namespace bmtest {

// Site 0's door and the fixed places inside the premises.
inline constexpr sim::Vec3 kSite0Door{51.55811f, 6485.7476f, 31.428875f};
inline constexpr float kSite0DoorHeading = -44.583473f;
inline constexpr sim::Vec3 kArrival{1088.6088f, -3188.1643f, -38.993473f};
inline constexpr sim::Vec3 kExit{1088.6377f, -3187.5063f, -38.99347f};
inline constexpr sim::Vec3 kComputerPrompt{1087.244f, -3194.306f, -38.993465f};
inline constexpr std::uint32_t kChairModel = 0xB3C95BD7u;

}  // namespace bmtest

class PremisesTest : public SimTest {
protected:
    void SetUp() override {
        // The texts of the purchase prompts, as the game's text table holds them.
        sim::world().labels[0x55A06334u] = "Buy the warehouse";
        sim::world().labels[0x032A6404u] = "You cannot afford this warehouse";
    }

    // A save file owning `site`; extra key lines ("Supply=60\r\n") follow the basic ones.
    void ownSite(int site, bool firstTime = false, const std::string& extra = "") {
        session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=" + std::to_string(site) +
                                                 "\r\nFirstTime=" + (firstTime ? "1" : "0") + "\r\n" + extra);
    }

    static void standAt(const sim::Vec3& at, float heading = 0.0f) {
        sim::player().position = at;
        sim::player().rotation.z = heading;
    }

    // Presses the control and runs the frame in which the script sees it.
    void press(int control) {
        sim::pressControl(0, control);
        session.runFrames(1);
    }

    bool runUntilState(int state, int maxFrames = 2000) {
        return session.runUntil([&] { return bm::runtime().scriptState == state; }, maxFrames);
    }

    // Starts owning site 0 and walks in through the door; returns once the player is inside.
    void enterOwnedSite(bool firstTime = false, const std::string& extra = "") {
        ownSite(0, firstTime, extra);
        session.start();
        standAt(bmtest::kSite0Door, bmtest::kSite0DoorHeading);
        session.runFrames(2);
        press(51);
        ASSERT_TRUE(runUntilState(bm::state::kInside, 400));
        // The state is set halfway through the entry; the player has control once it is done.
        ASSERT_TRUE(session.runUntil([] { return sim::world().playerState.control; }, 400));
        session.runFrames(1);
    }

    static int chairsInWorld() {
        int n = 0;
        for (const auto& [handle, e] : sim::world().entities) n += e.model == bmtest::kChairModel;
        return n;
    }

    // The cash of the player character (the player's model is none of the three story
    // characters', so the game keeps it in the first character's statistic).
    static int cash() { return sim::world().playerState.stats.at(sim::kCashStatMichael); }
    static void setCash(int value) { sim::world().playerState.stats[sim::kCashStatMichael] = value; }

    // The help texts of the frame that ran last, as label hashes (literal texts as 0).
    std::vector<std::uint32_t> helpLabels() const {
        std::vector<std::uint32_t> out;
        for (const sim::ScreenText& t : session.lastScreen().helpTexts) {
            out.push_back(t.components.empty() || !t.components[0].isLabel ? 0u : t.components[0].labelHash);
        }
        return out;
    }
};
