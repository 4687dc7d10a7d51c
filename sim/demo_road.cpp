#include "demo_road.h"

#include "business/business_save.h"
#include "transcript.h"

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
    transcript.say("frames played: " + std::to_string(session.frame()) +
                   ", native calls: " + std::to_string(session.calls().size()));
    return session.problems().empty();
}

}  // namespace sim
