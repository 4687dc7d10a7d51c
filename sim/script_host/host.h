// The substitute script host: runs the registered script main in its own context
// (script_context.h), hands control back and forth once per frame, advances the game clock and
// dispatches native calls.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "call_log.h"
#include "screen.h"

namespace sim {

// Thrown out of scriptWait when the session ends, so the script's stack unwinds.
struct ScriptTerminated {};

struct HostOptions {
    int frameMs = 16;
    std::int32_t startTimeMs = 10000;
    bool keepCallLog = true;
    std::ostream* trace = nullptr;  // JSON lines, one per native call
    // What the script hook's getGameVersion answers: the simulated game is one release the hook
    // knows (-1 would be a game it does not know).
    int gameVersion = 80;
};

// The current frame number and game time.
int currentFrame();
std::int32_t gameTime();
int frameMs();
// Changes the length of the frames from the next one on (a soak plays uneven frame rates).
void setFrameMs(int ms);

// Set up by Session; exposed for handlers and the trace writer.
void hostBegin(const HostOptions& options);
void hostStart();  // starts the registered script main
void hostRunFrame();
void hostEnd();  // ends the script and releases its context
bool hostScriptRunning();

// For cost figures: true on the script thread while it runs the plug-in's own code (not inside
// a call through the seam); and the number of native calls made so far in the session.
bool inPluginCodeOnScriptThread();
std::uint64_t nativeCallCount();
// Under callgrind (started with collection off): from the script's next return from the seam,
// collects exactly while the script thread runs the plug-in's own code. Switch it on and off only
// between frames, while the script waits in the seam.
void countPluginInstructions(bool on);
// The plug-in's DLL entry, which the host calls on its own thread at attach and detach: while one
// of these is alive on a thread, that thread runs the plug-in's code, collected under callgrind
// when countPluginInstructions is on (which may then be switched before the script has started,
// or while it is being ended) and counted by inPluginEntryOnHostThread.
struct PluginEntryCode {
    PluginEntryCode();
    ~PluginEntryCode();
    PluginEntryCode(const PluginEntryCode&) = delete;
    PluginEntryCode& operator=(const PluginEntryCode&) = delete;
};
bool inPluginEntryOnHostThread();
// The exception that ended the script, other than the termination, as text (empty if none).
std::string hostScriptFailure();

CallLog& callLog();
// Native calls whose hash had no handler, and calls whose slot count differs from the game's.
std::size_t unknownNativeCalls();
std::vector<std::string> arityMismatches();

std::vector<ScreenFrame>& screenFrames();
ScreenFrame& currentScreen();

// A hook run at the start of every frame before the script resumes (scenarios drive input).
void setFrameHook(std::function<void()> hook);
// Called in every frame after the script's turn, before the clock moves on: the session waits
// there for the background work the frame handed over (the save), so runs stay repeatable.
void setFrameSettle(void (*settle)());
// A hook run at the end of every frame, after the script's turn and before the clock moves on:
// what the frame showed is complete then. Kept until replaced (the pictures of a run use it).
void setFrameEndHook(std::function<void()> hook);

// The main registered through the seam, if any, and the module it was registered for.
void* registeredModule();
bool scriptRegistered();

}  // namespace sim
