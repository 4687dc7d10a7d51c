#include "demo_road.h"

#include "business/business_save.h"
#include "controls.h"
#include "demo_business_app.h"
#include "host/script_state.h"
#include "player_state.h"
#include "transcript.h"
#include "world.h"

namespace sim {
namespace {

// The save file as a player would see it in a text editor, one line at a time, with the line
// breaks spelled out.
void showSaveFile(Session& session, Transcript& transcript, const std::string& how) {
    const auto bytes = session.readFile(bm::kSaveFileName);
    if (!bytes) {
        transcript.say(std::string("no ") + bm::kSaveFileName + " in the game folder");
        return;
    }
    transcript.say(std::string(bm::kSaveFileName) + how + " (" + std::to_string(bytes->size()) + " bytes):");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes->find("\r\n", start);
        if (end == std::string::npos) {
            transcript.say("  | " + bytes->substr(start) + "   (end of file, no line break)");
            break;
        }
        transcript.say("  | " + bytes->substr(start, end - start) + "   CR LF");
        start = end + 2;
    }
}

}  // namespace

bool playDemoRoad(Session& session, std::ostream& out) {
    Transcript transcript(session, out);
    showSaveFile(session, transcript, "");
    transcript.say("the game starts scripts; the plug-in's script main begins");
    transcript.run(1);
    transcript.say("a few seconds of game time pass; nothing is owned yet");
    transcript.runFor(3000);
    showSaveFile(session, transcript, ", written from scratch by the periodic save");
    transcript.say("a minute of game time passes with nobody at the controls");
    transcript.runFor(60000);

    // Into the premises and to the desk, the shortest way.
    world().playerState.stats[kCashStatMichael] = 2000000;
    transcript.say("the player, with $2,000,000, stands on the door of the first site and buys it (control 51)");
    player().position = Vec3{51.55811f, 6485.7476f, 31.428875f};
    transcript.run(2);
    pressControl(0, 51, 1);
    for (int i = 0; i < 4000 && bm::runtime().scriptState != 7; ++i) transcript.run(1);
    transcript.say("inside after the tour; the player walks to the computer and sits down (control 51)");
    player().position = Vec3{1087.244f, -3194.306f, -38.993465f};
    transcript.run(2);
    pressControl(0, 51, 1);
    for (int i = 0; i < 600 && bm::runtime().scriptState != 8; ++i) transcript.run(1);
    const bool appRoad = playBusinessAppDemo(session, transcript);
    if (!appRoad) transcript.say("the business app's stretch of the road did not come about");
    transcript.runFor(2000);
    showSaveFile(session, transcript, " after the app");

    transcript.say("frames played: " + std::to_string(session.frame()) +
                   ", native calls: " + std::to_string(session.calls().size()));
    return appRoad && session.problems().empty();
}

}  // namespace sim
