// Brindlemoor.log: a short account of a game session for a player's problem report. It lies
// beside the plug-in (the game folder, where the save file is), is started afresh at each game
// start with a banner naming the plug-in's version and build, and records what a report needs:
// the save file loaded or why not, saves that failed or were skipped, game text not found, mission
// starts and ends, and anything caught that would have ended the script.
//
// Lines are for events, never for frames. logLine only formats into a fixed buffer and queues the
// line; a writer on a thread of its own appends it to the file, so the script thread never waits
// for the disk. A log that cannot be written is skipped without a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

inline constexpr const char* kLogFileName = "Brindlemoor.log";
// The session before's log, kept when a new session starts its own.
inline constexpr const char* kPreviousLogFileName = "Brindlemoor.log.1";
// A session's log stops growing at this many bytes (with a note that it is full).
inline constexpr std::size_t kLogFileLimit = 1024 * 1024;
// Longer messages are cut to this many bytes.
inline constexpr std::size_t kLogMessageCapacity = 200;

// Begins this session's log: the file is started afresh with the banner, the previous session's
// kept as Brindlemoor.log.1. Call once, at the start of the script main.
void startLog();

// Adds one line, formatted as printf does. Allocates nothing (unless watched) and does not wait
// for the disk.
// Lines before startLog, and lines past the queue's room while the writer is behind, are dropped
// (the log then says how many).
void logLine(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A mission's start and its end with its result ("passed", "failed", "cancelled", ...): the two
// lines a report about a mission needs.
void logMissionStart(const char* mission);
void logMissionEnd(const char* mission, const char* result);

// The session's last line, "Session ended": logged once, whichever end comes first (the script
// unwound by the host, or the plug-in unloaded).
void logSessionEnd();

// At unload, under the loader lock: from beginLogUnload on, a line logged starts no writer thread
// (one started now would run after the DLL is gone); writeLogAtUnload writes what is queued on
// this thread, waiting for no one.
void beginLogUnload();
void writeLogAtUnload();

// Waits until every line logged so far is in the file (or has failed to go there). For the end of
// a session and for tests; never called on the script thread during play.
void flushLog();

// For the simulator's transcript: while watched, each message is also kept until
// takeWatchedLines hands it over on the caller's thread (lines are logged from any thread: the
// script's, the save writer's).
void watchLog(bool on);
std::vector<std::string> takeWatchedLines();

// The banner's words: "Brindlemoor VERSION (build ID)".
std::string_view logBanner();

// Waits for the writer, then forgets the queue and whether the log was started (a watch stays).
void resetLog();

}  // namespace bm
