// Scenario lines for the contact's call: ring, answer, decline, hang up, wait for the phone to be
// put away, and expectations on the call and the conversation.
#include <string>
#include <vector>

#include "app/mission_list.h"
#include "phone/conversation_catalogue.h"
#include "phone/phone_call.h"
#include "phone_actions.h"
#include "scenario.h"
#include "script_host/host.h"
#include "world/phone_world.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kPhoneUsage =
    "phone ring N | phone answer [and decline|and hangup] | phone decline | phone hangup | phone wait [within M "
    "frames]";
constexpr const char* kConversationUsage = "conversation ROOT [LINES]";
constexpr const char* kExpectPhoneUsage = "expect phone ringing|connected|hanging-up|idle";
constexpr const char* kExpectConversationUsage = "expect conversation playing|over";
constexpr const char* kExpectScriptUsage = "expect script NAME running|stopped";

// The conversations a mission's opening call plays, as the plug-in answers for each number, in
// runs ("0, 2 to 7 and 9 to 15").
std::string callConversations() {
    std::vector<std::string> runs;
    for (int first = 0; first < bm::kMaxConversations; ++first) {
        if (!bm::callHandlerFor(first)) continue;
        int last = first;
        while (last + 1 < bm::kMaxConversations && bm::callHandlerFor(last + 1)) ++last;
        runs.push_back(last == first ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last));
        first = last;
    }
    std::string text;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) text += k + 1 == runs.size() ? " and " : ", ";
        text += runs[k];
    }
    return text;
}

std::string phoneStatus() {
    const bm::PhoneCall& call = bm::phoneCall();
    if (!call.callActive) return "idle";
    switch (call.callPhase) {
        case bm::CallPhase::Ringing:
            return "ringing";
        case bm::CallPhase::Connected:
            return "connected";
        case bm::CallPhase::HangingUp:
            return "hanging-up";
        default:
            return "phase " + std::to_string(static_cast<int>(call.callPhase));
    }
}

// The phone has been put away: no call on screen and the plug-in has finished shutting the phone
// down (it lets go of the call's movie last, after the game's phone script has been restarted).
bool phonePutAway() { return bm::phonePutAway(); }

// Runs frames until no call is on screen and the phone has been put away; returns at once when it
// already is.
std::string waitUntilPutAway(ScenarioContext& ctx, int limit) {
    int frames = 0;
    while (bm::phoneCall().callActive) {
        if (frames++ >= limit) return "the call was still on screen after " + std::to_string(limit) + " frames";
        ctx.transcript.run(1);
    }
    while (!phonePutAway()) {
        if (frames++ >= limit) return "the phone was not put away within " + std::to_string(limit) + " frames";
        ctx.transcript.run(1);
    }
    return {};
}

// After a press the plug-in has read as the answer (the ringtone stops first), runs frames until
// it has acted on it: the answer's handler may wait for the conversation's text block (longer
// than the plug-in's wait for a block that never loads, 10 s of game time).
std::string waitUntilAnswerHandled(ScenarioContext& ctx) {
    constexpr int kLimit = 1200;
    for (int frames = 0; bm::phoneCall().callActive && bm::phoneCall().callPhase == bm::CallPhase::Ringing &&
                         !world().phone.ringtone.playing;
         ++frames) {
        if (frames >= kLimit) return "the answered call was not connected within " + std::to_string(kLimit) + " frames";
        ctx.transcript.run(1);
    }
    return {};
}

std::string phoneVerb(ScenarioContext& ctx, const ScenarioLine& line) {
    if (line.size() < 2) malformedLine(line);
    const std::string& what = line.word(1);
    if (what == "ring") {
        if (line.size() != 3) malformedLine(line);
        const int conversation = scenarioInt(line, 2);
        if (!bm::callHandlerFor(conversation)) {
            throw ScenarioError{"no mission's call plays conversation " + line.word(2) + " (" + callConversations() +
                                " do)"};
        }
        // A ring on the first line waits for the script main's first frame, so that the
        // plug-in has started up before the call does.
        if (sim::currentFrame() == 0) ctx.transcript.run(1);
        if (bm::phoneCall().callActive) return "a call is already on screen";
        // The last call's phone is still being put away: let the plug-in finish first, so that
        // the new call's phone is not shut down with it.
        if (const std::string late = waitUntilPutAway(ctx, 600); !late.empty()) return late;
        ctx.transcript.say("The contact calls (answering plays conversation " + line.word(2) + ")");
        phone::ringFromContact(conversation);
        return {};
    }
    if (what == "answer" || what == "decline" || what == "hangup") {
        // "phone answer and decline" (or "and hangup"): select and back pressed in the same frame.
        const bool both = what == "answer" && line.size() == 4 && line.word(2) == "and" &&
                          (line.word(3) == "decline" || line.word(3) == "hangup");
        if (line.size() != 2 && !both) malformedLine(line);
        if (what == "answer") phone::answer();
        if (what == "decline" || both) phone::decline();
        if (what == "hangup") phone::hangUp();
        ctx.transcript.run(1);
        return what == "answer" ? waitUntilAnswerHandled(ctx) : std::string();
    }
    if (what == "wait") {
        int limit = 600;
        if (line.size() == 5 && line.word(2) == "within" && (line.word(4) == "frames" || line.word(4) == "frame")) {
            limit = scenarioInt(line, 3);
        } else if (line.size() != 2) {
            malformedLine(line);
        }
        return waitUntilPutAway(ctx, limit);
    }
    malformedLine(line);
}

const bool registered = [] {
    registerScenarioVerb("phone", kPhoneUsage, phoneVerb);
    // A conversation the game's contact text block has and the simulated block lacks (one a new
    // mission plays), with its lines, as the game's block holds them.
    registerScenarioVerb("conversation", kConversationUsage, [](ScenarioContext&, const ScenarioLine& line) {
        if (line.size() != 2 && line.size() != 3) malformedLine(line);
        const int lines = line.size() == 3 ? scenarioInt(line, 2) : 3;
        if (lines < 1 || lines > 70) return std::string("a conversation has 1 to 70 lines");
        addConversationToTextBlock("BIKEAUD", line.word(1), lines);
        return std::string();
    });
    registerScenarioExpectation("phone", kExpectPhoneUsage, [](ScenarioContext&, const ScenarioLine& line) {
        if (line.size() != 3) malformedLine(line);
        const std::string& wanted = line.word(2);
        if (wanted != "ringing" && wanted != "connected" && wanted != "hanging-up" && wanted != "idle") {
            malformedLine(line);
        }
        const std::string actual = phoneStatus();
        return actual == wanted ? std::string() : "expected the phone " + wanted + ", it is " + actual;
    });
    registerScenarioExpectation("conversation", kExpectConversationUsage,
                                [](ScenarioContext&, const ScenarioLine& line) {
                                    if (line.size() != 3 || (line.word(2) != "playing" && line.word(2) != "over")) {
                                        malformedLine(line);
                                    }
                                    const bool playing = conversationOngoing();
                                    if (playing == (line.word(2) == "playing")) return std::string();
                                    return std::string("expected the conversation ") + line.word(2) + ", it is " +
                                           (playing ? "playing" : "over");
                                });
    registerScenarioExpectation("script", kExpectScriptUsage, [](ScenarioContext&, const ScenarioLine& line) {
        if (line.size() != 4 || (line.word(3) != "running" && line.word(3) != "stopped")) malformedLine(line);
        const int threads = gameScript(line.word(2)).threads;
        if ((threads > 0) == (line.word(3) == "running")) return std::string();
        return "expected the game script " + line.word(2) + " " + line.word(3) + ", " +
               (threads > 0 ? "it runs" : "no thread runs it");
    });
    return true;
}();

}  // namespace
}  // namespace sim
