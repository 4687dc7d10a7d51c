// The autosave, frontend sounds, feed messages, audio flags, the pause menu and front-end rendering.
#include "world/frontend.h"

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/rules.h"
#include "world/world.h"

namespace sim {

// Simulates the game's front end against one shared FrontendState, so each handler either records
// what a script asked for or answers from that record. Lasting things are kept as an end point,
// the autosave in frames and sounds in game time, and a query compares it with the present instead
// of anything counting down. Sound ids are lent, stamped when played, asked about and then given
// back. A feed message takes two calls, the first leaving its text for the second to post. The
// "this frame" switches store the frame number of the call.
void registerFrontendNatives() {
    namespace n = bm::native;
    setHandler(n::DO_AUTO_SAVE, [](NativeCall&) {
        FrontendState& s = frontendState();
        ++s.autosaves;
        // The end frame is exclusive: with autosaveFrames at 60, a save at frame 100 is in
        // progress from 100 to 159. A second save restarts the span from its own frame.
        s.autosaveUntilFrame = currentFrame() + s.autosaveFrames;
    });
    setHandler(n::IS_AUTO_SAVE_IN_PROGRESS,
               [](NativeCall& c) { c.retBool(currentFrame() < frontendState().autosaveUntilFrame); });
    // The lowest free id of the pool; -1 once every id is lent, which a script that never gives its
    // ids back reaches.
    setHandler(n::GET_SOUND_ID, [](NativeCall& c) {
        auto& lent = frontendState().lentSoundIds;
        for (int id = 0; id < kSoundIdPool; ++id) {
            if (lent.count(id)) continue;
            // An end time of 0 makes an id that is lent but not yet played read as finished.
            lent[id] = 0;
            return c.ret(id);
        }
        ruleFault(Rule::AssetNeverReleased, "sound id",
                  "the game's " + std::to_string(kSoundIdPool) + " sound ids are all lent: none was given back");
        c.ret(-1);
    });
    setHandler(n::RELEASE_SOUND_ID, [](NativeCall& c) {
        // Erasing also drops the end time, so the next borrower of the id starts afresh. A second
        // release finds nothing to erase and raises the fault.
        if (frontendState().lentSoundIds.erase(c.i(0)) == 0)
            ruleFault(Rule::DeadHandle, "RELEASE_SOUND_ID", "sound id " + std::to_string(c.i(0)) + " is not lent");
    });
    setHandler(n::HAS_SOUND_FINISHED, [](NativeCall& c) {
        const auto& lent = frontendState().lentSoundIds;
        const auto it = lent.find(c.i(0));
        // An id that is not lent reads as finished and raises no fault, so a loop waiting on it
        // ends.
        c.retBool(it == lent.end() || gameTime() >= it->second);
    });
    // Id -1 plays a one-shot the script cannot stop or ask about; any other id must be lent.
    setHandler(n::PLAY_SOUND_FRONTEND, [](NativeCall& c) {
        const int id = c.i(0);
        if (id != -1) {
            auto& lent = frontendState().lentSoundIds;
            const auto it = lent.find(id);
            if (it == lent.end()) {
                ruleFault(Rule::DeadHandle, "PLAY_SOUND_FRONTEND", "sound id " + std::to_string(id) + " is not lent");
            } else {
                // Playing again on the same id overwrites the end time, so the sound runs its full
                // length from now.
                it->second = gameTime() + kFrontendSoundMs;
            }
        }
        frontendState().sounds.push_back(FrontendSound{id, c.str(1), c.str(2), currentFrame()});
    });
    setHandler(n::BEGIN_TEXT_COMMAND_THEFEED_POST, [](NativeCall& c) {
        const std::string text = c.str(0);
        // The text is tried as a label name first; when no label has its hash, the text itself is
        // posted.
        const std::string* label = findLabel(labelHash(text));
        frontendState().openFeedText = label ? *label : text;
    });
    setHandler(n::END_TEXT_COMMAND_THEFEED_POST_TICKER, [](NativeCall& c) {
        FrontendState& s = frontendState();
        s.feed.push_back(FeedMessage{s.openFeedText, true, currentFrame()});
        // Clearing keeps a later END without its own BEGIN from posting this text again.
        s.openFeedText.clear();
        // The answer is the feed's size after the push, so the message at index 0 gets 1.
        c.ret(static_cast<std::int32_t>(s.feed.size()));
    });
    setHandler(n::SET_AUDIO_FLAG, [](NativeCall& c) { frontendState().audioFlags[c.str(0)] = c.b(1); });
    setHandler(n::DISABLE_FRONTEND_THIS_FRAME,
               [](NativeCall&) { frontendState().frontendDisabledFrame = currentFrame(); });
    setHandler(n::IS_PAUSE_MENU_ACTIVE, [](NativeCall& c) {
        // Asking leaves a trace: the frame is kept so it can be seen when a script last checked
        // the menu.
        frontendState().pauseMenuAskedFrame = currentFrame();
        c.retBool(frontendState().pauseMenuActive);
    });
    setHandler(n::SET_PAUSE_MENU_ACTIVE, [](NativeCall& c) {
        frontendState().pauseMenuActive = c.b(0);
        // Counts each call, including one that sets the value already in force.
        ++frontendState().pauseMenuSetCalls;
    });
    setHandler(n::SUPPRESS_FRONTEND_RENDERING_THIS_FRAME,
               [](NativeCall&) { frontendState().frontendSuppressedFrame = currentFrame(); });
}

}  // namespace sim
