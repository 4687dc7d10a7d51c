// A session with owned premises and the business app open at the desk, and the means to read
// what the app sent to its movie.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "business/business_state.h"
#include "computer/business_app.h"
#include "host/script_state.h"
#include "premises/premises_entry.h"
#include "sim_fixture.h"
#include "world/business_app_driver.h"
#include "world/controls.h"
#include "world/frontend.h"
#include "world/movie_returns.h"
#include "world/movies.h"
#include "world/player_state.h"

namespace bmtest {

// One method call as text: METHOD(arg, ...) with ints as numbers, floats with an f, bools as
// true/false and texts quoted.
inline std::string describeCall(const sim::MovieMethodCall& call) {
    std::string out = call.method + "(";
    for (std::size_t k = 0; k < call.args.size(); ++k) {
        const sim::MovieArgument& a = call.args[k];
        if (k) out += ", ";
        char buffer[32];
        switch (a.kind) {
            case sim::MovieArgument::Kind::Int:
                out += std::to_string(a.i);
                break;
            case sim::MovieArgument::Kind::Float:
                std::snprintf(buffer, sizeof buffer, "%.9gf", static_cast<double>(a.f));
                out += buffer;
                break;
            case sim::MovieArgument::Kind::Bool:
                out += a.b ? "true" : "false";
                break;
            case sim::MovieArgument::Kind::Text:
                out += "\"" + a.text + "\"";
                break;
            case sim::MovieArgument::Kind::PlayerName:
                out += "name \"" + a.text + "\"";
                break;
        }
    }
    return out + ")";
}

// A save file owning a site; `extra` holds further key lines ("Supply=60\r\n...").
inline std::string saveFile(int siteId, const std::string& extra) {
    return "[Factory]\r\nValid=1\r\nID=" + std::to_string(siteId) + "\r\n" + extra;
}

}  // namespace bmtest

class BusinessAppTest : public SimTest {
protected:
    // Starts the script with the save file and lets it load.
    void startWith(const std::string& save) {
        session.writeFile("Brindlemoor.ini", save);
        session.start();
        session.runFrames(2);
    }

    // The player sits at the desk (state::kAtDesk) and presses the computer control: the turn to
    // the screen plays, the app opens, the state is kInApp. Returns once the app has run a frame.
    void openAppAtDesk() {
        // At the desk as entering would have left the player: the office chair stands there.
        bm::premises().deskChair =
            sim::createEntity(sim::EntityKind::Object, 0xB3C95BD7u, sim::Vec3{1087.5968f, -3194.514f, -39.3902f});
        sim::findEntity(bm::premises().deskChair)->missionEntity = true;
        bm::runtime().scriptState = bm::state::kAtDesk;
        sim::pressControl(0, 201, 1);
        ASSERT_TRUE(session.runUntil([] { return bm::runtime().scriptState == bm::state::kInApp; }, 2000));
        session.runFrames(1);
        ASSERT_NE(bm::businessApp().appMovie.handle, -1);
    }

    int movieHandle() const { return bm::businessApp().appMovie.handle; }
    const sim::Movie& movie(int handle) const { return *sim::findMovie(handle); }
    const sim::Movie& movie() const { return movie(movieHandle()); }

    // The method calls of the movie from call `from` on, as text.
    std::vector<std::string> callsSince(int handle, std::size_t from) const {
        std::vector<std::string> out;
        const auto& calls = sim::movieCalls(handle);
        for (std::size_t k = from; k < calls.size(); ++k) out.push_back(bmtest::describeCall(calls[k]));
        return out;
    }
    std::vector<std::string> methodsSince(int handle, std::size_t from) const {
        std::vector<std::string> out;
        const auto& calls = sim::movieCalls(handle);
        for (std::size_t k = from; k < calls.size(); ++k) out.push_back(calls[k].method);
        return out;
    }

    // The player (Michael in the simulated game) and his cash.
    void setPlayerCash(int value) { session.world().playerState.stats[sim::kCashStatMichael] = value; }
    int playerCash() const { return session.world().playerState.stats[sim::kCashStatMichael]; }

    sim::ClickResult click(int code, int control = 237) {
        return sim::clickAppSelection(
            code, [this] { session.runFrames(1); }, control);
    }

    // The game's text of a label name, as the app's overlay messages carry it.
    static std::string text(const char* label) { return *sim::findLabel(sim::labelHash(label)); }
};
