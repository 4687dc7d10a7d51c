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
#include <string_view>

namespace bm {

inline constexpr const char* kLogFileName = "Brindlemoor.log";
// Longer messages are cut to this many bytes.
inline constexpr std::size_t kLogMessageCapacity = 200;

// Begins this session's log: the file is started afresh with the banner. Call once, at the start
// of the script main.
void startLog();

// Adds one line, formatted as printf does. Allocates nothing and does not wait for the disk.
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

// Waits until every line logged so far is in the file (or has failed to go there). For the end of
// a session and for tests; never called on the script thread during play.
void flushLog();

// Something that sees each line as it is logged, on the logging thread (the simulator prints it
// in its transcript). Null for none.
using LogObserver = void (*)(std::string_view message);
void setLogObserver(LogObserver observer);

// The banner's words: "Brindlemoor VERSION (build ID)".
std::string_view logBanner();

// Waits for the writer, then forgets the queue, the observer and whether the log was started.
void resetLog();

}  // namespace bm
