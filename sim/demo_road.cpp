#include "demo_road.h"

#include "transcript.h"

namespace sim {

bool playDemoRoad(Session& session, std::ostream& out) {
    Transcript transcript(session, out);
    transcript.say("the game starts scripts; the plug-in's script main begins");
    transcript.run(1);
    transcript.say("a minute of game time passes with nobody at the controls");
    transcript.runFor(60000);
    transcript.say("frames played: " + std::to_string(session.frame()) + ", native calls: " +
                   std::to_string(session.calls().size()));
    return session.problems().empty();
}

}  // namespace sim
