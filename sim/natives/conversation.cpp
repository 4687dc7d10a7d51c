// Scripted conversations: built line by line with their speakers and options, started, then
// ongoing for kConversationLineMs per line until they end by themselves or are stopped. Also the
// game's integer draws, which pick a conversation's variation.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

// Nothing clears the started flag when the lines run out; the end is found by comparing the clock
// with endMs, and at endMs itself the conversation is already over.
bool conversationOngoing() {
    const ScriptedConversation& c = world().phone.conversation;
    return c.started && !c.stopped && gameTime() < c.endMs;
}

void registerConversationNatives() {
    namespace n = bm::native;
    setHandler(n::STOP_SCRIPTED_CONVERSATION, [](NativeCall& c) {
        ScriptedConversation& conversation = world().phone.conversation;
        // Read before the stop is recorded, because conversationOngoing is false as soon as
        // stopped is set and the answer would then be 0 every time.
        const bool wasOngoing = conversationOngoing();
        if (conversation.started) conversation.stopped = true;
        c.ret(wasOngoing ? 1 : 0);
    });
    setHandler(n::CREATE_NEW_SCRIPTED_CONVERSATION, [](NativeCall&) {
        ScriptedConversation& conversation = world().phone.conversation;
        // Only the lines, speakers and options are emptied. The started flag and the times stay,
        // so an earlier conversation can still be ongoing while the next one is built.
        conversation.building = true;
        conversation.lines.clear();
        conversation.speakers.clear();
        conversation.controlledByAnim = false;
        conversation.placeholder = false;
    });
    setHandler(n::ADD_LINE_TO_CONVERSATION, [](NativeCall& c) {
        ScriptedConversation& conversation = world().phone.conversation;
        // Lines and speakers are accepted only between creation and start; outside that they are
        // dropped without a report.
        if (!conversation.building) return;
        ConversationLine line;
        line.speaker = c.i(0);
        line.audio = c.str(1);
        line.subtitle = c.str(2);
        line.listener = c.i(3);
        line.volume = c.i(4);
        line.single = c.b(5);
        // The seven flags come from slots 6 to 12.
        for (int k = 0; k < 7; ++k) line.flags[k] = c.i(6 + k);
        conversation.lines.push_back(std::move(line));
    });
    setHandler(n::ADD_PED_TO_CONVERSATION, [](NativeCall& c) {
        ScriptedConversation& conversation = world().phone.conversation;
        if (!conversation.building) return;
        // A second ped given for the same speaker number replaces the first.
        conversation.speakers[c.i(0)] = ConversationSpeaker{c.i(1), c.str(2)};
    });
    setHandler(n::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM,
               [](NativeCall& c) { world().phone.conversation.controlledByAnim = c.b(0); });
    setHandler(n::SET_CONVERSATION_AUDIO_PLACEHOLDER,
               [](NativeCall& c) { world().phone.conversation.placeholder = c.b(0); });
    setHandler(n::START_SCRIPT_CONVERSATION, [](NativeCall& c) {
        ScriptedConversation& conversation = world().phone.conversation;
        // A start without a new creation is ignored, so it cannot set the clock of a running
        // conversation back.
        if (!conversation.building) return;
        conversation.building = false;
        conversation.started = true;
        conversation.stopped = false;
        conversation.startedLines = static_cast<int>(conversation.lines.size());
        conversation.startMs = gameTime();
        // Three lines last 3 * kConversationLineMs from now. With no lines the end equals the
        // start, so the conversation is never ongoing.
        conversation.endMs = gameTime() + conversation.startedLines * kConversationLineMs;
        for (int k = 0; k < 4; ++k) conversation.startArgs[k] = c.b(k);
    });
    setHandler(n::IS_SCRIPTED_CONVERSATION_ONGOING, [](NativeCall& c) { c.retBool(conversationOngoing()); });

    // Uniform in [start, end) in the game; here the queued draws in order, else the lower bound.
    setHandler(n::GET_RANDOM_INT_IN_RANGE, [](NativeCall& c) {
        auto& draws = world().phone.randomDraws;
        // The lower bound is the fallback. A queued draw is returned as it is, without being
        // compared with the range.
        int value = c.i(0);
        if (!draws.empty()) {
            value = draws.front();
            draws.pop_front();
        }
        c.ret(value);
    });
}

}  // namespace sim
