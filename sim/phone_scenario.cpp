// Scenario lines for the contact's call: ring, answer, decline, hang up, wait for the phone to be
// put away, and expectations on the call and the conversation.
#include <string>

#include "phone/phone_call.h"
#include "phone_actions.h"
#include "phone_world.h"
#include "scenario.h"
#include "world.h"

namespace sim {
namespace {

constexpr const char* kPhoneUsage =
    "phone ring N | phone answer | phone decline | phone hangup | phone wait [within M frames]";
constexpr const char* kExpectPhoneUsage = "expect phone ringing|connected|hanging-up|idle";
constexpr const char* kExpectConversationUsage = "expect conversation playing|over";

// Being noreturn lets phoneVerb end in a call to this without a return value after it.
[[noreturn]] void malformed(const char* usage) { throw ScenarioError{std::string("malformed line; usage: ") + usage}; }

// callActive decides first, so a phase left over from an ended call still reads as idle. An
// unknown phase gives a text such as "phase 7", which equals none of the words an expectation
// accepts and so shows up in its message.
std::string phoneStatus() {
    const bm::PhoneCall& call = bm::phoneCall();
    if (!call.callActive) return "idle";
    switch (call.callPhase) {
        case 1:
            return "ringing";
        case 2:
            return "connected";
        case 3:
            return "hanging-up";
        default:
            return "phase " + std::to_string(call.callPhase);
    }
}

// Runs frames until no call is on screen and the phone has been put away (the game's phone script
// restarted and the controls given back).
std::string waitUntilPutAway(ScenarioContext& ctx, int limit) {
    // One counter runs through both loops, so the limit covers the call and the putting away
    // together.
    int frames = 0;
    while (bm::phoneCall().callActive) {
        // The count is compared before it is raised: a limit of 2 runs two frames and fails at the
        // third check, and a limit of 0 fails at once while a call is active.
        if (frames++ >= limit) return "the call was still on screen after " + std::to_string(limit) + " frames";
        ctx.transcript.run(1);
    }
    // Read after the call has ended, so a restart counts only when it comes later than this point.
    const int restarts = gameScript("cellphone_controller").starts;
    while (gameScript("cellphone_controller").starts == restarts) {
        if (frames++ >= limit) return "the phone was not put away within " + std::to_string(limit) + " frames";
        ctx.transcript.run(1);
    }
    // These last runs come on top of the limit, as frames is no longer counted.
    ctx.transcript.runFor(100);
    ctx.transcript.run(1);
    return {};
}

// Returns an empty string when the step worked and the reason when it failed; a line that cannot
// be read throws ScenarioError instead.
std::string phoneVerb(ScenarioContext& ctx, const ScenarioLine& line) {
    if (line.size() < 2) malformed(kPhoneUsage);
    const std::string& what = line.word(1);
    if (what == "ring") {
        if (line.size() != 3) malformed(kPhoneUsage);
        const int conversation = scenarioInt(line, 2);
        if (conversation < 0 || conversation > 15 || conversation == 1 || conversation == 8) {
            throw ScenarioError{"no mission's call plays conversation " + line.word(2) + " (0, 2 to 7 and 9 to 15 do)"};
        }
        // Checked before anything is announced or rung, so a call in progress is left as it is.
        if (bm::phoneCall().callActive) return "a call is already on screen";
        ctx.transcript.say("The contact calls (answering plays conversation " + line.word(2) + ")");
        phone::ringFromContact(conversation);
        return {};
    }
    if (what == "answer" || what == "decline" || what == "hangup") {
        if (line.size() != 2) malformed(kPhoneUsage);
        if (what == "answer") phone::answer();
        if (what == "decline") phone::decline();
        if (what == "hangup") phone::hangUp();
        // One frame runs so that the action can take effect before the next scenario line looks at
        // the call.
        ctx.transcript.run(1);
        return {};
    }
    if (what == "wait") {
        // The limit stays at 600 for a bare "phone wait". The longer form needs exactly five
        // words, as in "phone wait within 30 frames".
        int limit = 600;
        if (line.size() == 5 && line.word(2) == "within" && (line.word(4) == "frames" || line.word(4) == "frame")) {
            limit = scenarioInt(line, 3);
        } else if (line.size() != 2) {
            malformed(kPhoneUsage);
        }
        return waitUntilPutAway(ctx, limit);
    }
    malformed(kPhoneUsage);
}

// The initialiser runs during static initialisation and registers the verb and both expectations
// without a call from elsewhere; the stored true has no other use.
const bool registered = [] {
    registerScenarioVerb("phone", kPhoneUsage, phoneVerb);
    registerScenarioExpectation("phone", kExpectPhoneUsage, [](ScenarioContext&, const ScenarioLine& line) {
        if (line.size() != 3) malformed(kExpectPhoneUsage);
        const std::string& wanted = line.word(2);
        // The wanted word is checked before the status is read, so a misspelt word is a malformed
        // line and not a failed expectation.
        if (wanted != "ringing" && wanted != "connected" && wanted != "hanging-up" && wanted != "idle") {
            malformed(kExpectPhoneUsage);
        }
        const std::string actual = phoneStatus();
        return actual == wanted ? std::string() : "expected the phone " + wanted + ", it is " + actual;
    });
    registerScenarioExpectation("conversation", kExpectConversationUsage,
                                [](ScenarioContext&, const ScenarioLine& line) {
                                    if (line.size() != 3 || (line.word(2) != "playing" && line.word(2) != "over")) {
                                        malformed(kExpectConversationUsage);
                                    }
                                    const bool playing = conversationOngoing();
                                    // For "over" the right side is false, so the two agree when no
                                    // conversation is going on.
                                    if (playing == (line.word(2) == "playing")) return std::string();
                                    return std::string("expected the conversation ") + line.word(2) + ", it is " +
                                           (playing ? "playing" : "over");
                                });
    return true;
}();

}  // namespace
}  // namespace sim
