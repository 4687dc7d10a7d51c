#include "host/log.h"

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <utility>

#include "host/background_task.h"
#include "host/build_info.h"
#include "host/script_hook.h"

namespace bm {
namespace {

// Room for the lines logged while the writer is busy; a session logs far less in all.
constexpr std::size_t kQueueCapacity = 8192;
// "hh:mm:ss " before each message, the newline after it.
constexpr std::size_t kLineCapacity = 9 + kLogMessageCapacity + 1;
constexpr char kFullNote[] = "(the log is full: later lines are dropped)\n";
constexpr char kEndMessage[] = "Session ended";
// The session's last line: the stamp, the message and the newline. A full log keeps room for it,
// so that even a log that stopped growing tells a session that ended from one that crashed.
constexpr std::size_t kEndLineCapacity = 9 + sizeof kEndMessage;

struct LogQueue {
    std::mutex mutex;
    std::condition_variable idle;
    char bytes[kQueueCapacity];
    std::size_t size = 0;
    unsigned dropped = 0;                // lines that found no room since the last write
    bool started = false;                // startLog was called in this session
    bool fresh = false;                  // the next write starts the file afresh
    bool writing = false;                // a writer is at work
    bool ended = false;                  // the session's last line is logged
    bool unloading = false;              // the DLL is being unloaded: no new writer thread, the unload writes
    char endLine[kEndLineCapacity + 1];  // the session's last line, once logged, until written
    std::size_t endLineSize = 0;
    bool watched = false;
    std::vector<std::string> watchedLines;
    // The writer's own: how much this session's file holds. One writer at a time.
    std::size_t fileBytes = 0;
    bool fileFull = false;
};

// Never destroyed: a writer may still be finishing while the process ends.
LogQueue& queue() {
    static LogQueue& q = *new LogQueue;
    return q;
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

void writeToFile(const char* bytes, std::size_t size, bool fresh, unsigned dropped, const char* endLine,
                 std::size_t endLineSize) {
    LogQueue& q = queue();
    if (fresh) {
        // The session before stays readable as the previous log (a crash the player restarts
        // the game to report); the one before that goes.
        // Only files: a folder of either name is nobody's log and stays.
        std::error_code error;
        if (std::filesystem::is_regular_file(kLogFileName, error) &&
            !std::filesystem::is_directory(kPreviousLogFileName, error)) {
            std::filesystem::remove(kPreviousLogFileName, error);  // Windows renames onto no file
            std::filesystem::rename(kLogFileName, kPreviousLogFileName, error);
        }
        q.fileBytes = 0;
        q.fileFull = false;
    }
    if (q.fileFull && endLineSize == 0) return;
    std::FILE* file = std::fopen(kLogFileName, fresh ? "w" : "a");
    if (!file) return;  // no log this time; the game goes on
    // Whole lines up to the limit, then one note that the rest is dropped; the last line has its
    // room kept after the note.
    const std::size_t reserved = (9 + sizeof kFullNote) + kEndLineCapacity;
    const std::size_t room =
        q.fileFull || q.fileBytes + reserved >= kLogFileLimit ? 0 : kLogFileLimit - reserved - q.fileBytes;
    if (q.fileFull) size = 0;
    std::size_t fits = size;
    if (fits > room) {
        fits = 0;
        for (std::size_t i = 0; i < room; ++i) {
            if (bytes[i] == '\n') fits = i + 1;
        }
        q.fileFull = true;
    }
    const bool fullNow = q.fileFull && size > 0;
    std::fwrite(bytes, 1, fits, file);
    q.fileBytes += fits;
    if (fullNow) {
        const std::tm now = localNow();
        std::fprintf(file, "%02d:%02d:%02d %s", now.tm_hour, now.tm_min, now.tm_sec, kFullNote);
    } else if (dropped > 0 && !q.fileFull && room - fits >= 64) {  // the note is shorter than 64 bytes
        const std::tm now = localNow();
        const int n = std::fprintf(file, "%02d:%02d:%02d (%u more lines were dropped here)\n", now.tm_hour, now.tm_min,
                                   now.tm_sec, dropped);
        if (n > 0) q.fileBytes += static_cast<std::size_t>(n);
    }
    if (endLineSize > 0) {
        std::fwrite(endLine, 1, endLineSize, file);
        q.fileBytes += endLineSize;
    }
    std::fclose(file);
}

// The writer: takes what is queued, writes it outside the lock, until nothing is left.
void writeQueued() {
    static char batch[kQueueCapacity];  // one writer at a time
    static char endLine[kEndLineCapacity + 1];
    LogQueue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    while (q.size > 0 || q.dropped > 0 || q.endLineSize > 0) {
        const std::size_t size = q.size;
        std::memcpy(batch, q.bytes, size);
        const std::size_t endLineSize = q.endLineSize;
        std::memcpy(endLine, q.endLine, endLineSize);
        const bool fresh = q.fresh;
        const unsigned dropped = q.dropped;
        q.size = 0;
        q.dropped = 0;
        q.endLineSize = 0;
        q.fresh = false;
        lock.unlock();
        writeToFile(batch, size, fresh, dropped, endLine, endLineSize);
        lock.lock();
    }
    q.writing = false;
    q.idle.notify_all();
}

// `line` holds the stamp, the message and the newline. The session's last line has a place of
// its own: it is never dropped for want of room.
void enqueue(const char* line, std::size_t size, std::size_t stamp, bool last = false) {
    LogQueue& q = queue();
    bool startWriter = false;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.started) return;
        if (q.watched) q.watchedLines.emplace_back(line + stamp, size - stamp - 1);
        if (last && size <= kEndLineCapacity) {
            std::memcpy(q.endLine, line, size);
            q.endLineSize = size;
        } else if (q.size + size > kQueueCapacity) {
            ++q.dropped;
        } else {
            std::memcpy(q.bytes + q.size, line, size);
            q.size += size;
        }
        if (!q.writing && !q.unloading) q.writing = startWriter = true;
    }
    if (startWriter && !runInBackground(&writeQueued)) {
        // No thread now: the lines wait for the next one, or for flushLog.
        std::lock_guard<std::mutex> lock(q.mutex);
        q.writing = false;
        q.idle.notify_all();
    }
}

void logFormatted(const char* format, std::va_list args) {
    char line[kLineCapacity + 1];
    const std::tm now = localNow();
    std::snprintf(line, sizeof line, "%02d:%02d:%02d ", now.tm_hour, now.tm_min, now.tm_sec);
    const std::size_t stamp = std::strlen(line);
    const int n = std::vsnprintf(line + stamp, kLogMessageCapacity + 1, format, args);
    if (n < 0) return;
    std::size_t size = stamp + (static_cast<std::size_t>(n) < kLogMessageCapacity ? n : kLogMessageCapacity);
    line[size++] = '\n';
    enqueue(line, size, stamp);
}

}  // namespace

std::string_view logBanner() {
    static char banner[96];
    static const int n = std::snprintf(banner, sizeof banner, "Brindlemoor %s (build %s)", kPluginVersion, kBuildId);
    return std::string_view(banner, n > 0 && static_cast<std::size_t>(n) < sizeof banner ? n : 0);
}

void startLog() {
    LogQueue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.started = true;
        q.unloading = false;
        q.ended = false;
        q.fresh = true;
        q.size = 0;
        q.dropped = 0;
        q.endLineSize = 0;
    }
    const std::tm now = localNow();
    const std::string_view banner = logBanner();
    // The game's release as the script hook numbers it: a report names the game it came from.
    const int gameVersion = shv::getGameVersion();
    char game[48];
    if (gameVersion < 0) {
        std::snprintf(game, sizeof game, "a game version the script hook does not know");
    } else {
        std::snprintf(game, sizeof game, "game version %d (script hook)", gameVersion);
    }
    logLine("%.*s, game started %04d-%02d-%02d, %s", static_cast<int>(banner.size()), banner.data(), now.tm_year + 1900,
            now.tm_mon + 1, now.tm_mday, game);
}

void logLine(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    logFormatted(format, args);
    va_end(args);
}

void logMissionStart(const char* mission) { logLine("Mission started: %s", mission); }

void logMissionEnd(const char* mission, const char* result) { logLine("Mission ended: %s, %s", mission, result); }

void logSessionEnd() {
    LogQueue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.started || q.ended) return;
        q.ended = true;
    }
    try {
        char line[kEndLineCapacity + 1];
        const std::tm now = localNow();
        const int n =
            std::snprintf(line, sizeof line, "%02d:%02d:%02d %s\n", now.tm_hour, now.tm_min, now.tm_sec, kEndMessage);
        if (n > 0 && static_cast<std::size_t>(n) < sizeof line) enqueue(line, static_cast<std::size_t>(n), 9, true);
    } catch (const std::exception&) {
        // Out of memory for the transcript's copy while the script unwinds: the line is lost.
    }
}

void beginLogUnload() {
    LogQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.unloading = true;
}

void writeLogAtUnload() {
    LogQueue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.unloading = true;
        // A writer that was at work when the process ended its thread never cleared its flag;
        // none can be running now.
        q.writing = true;
    }
    writeQueued();
}

void flushLog() {
    LogQueue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    q.idle.wait(lock, [&] { return !q.writing; });
    if (q.size == 0 && q.dropped == 0 && q.endLineSize == 0) return;
    q.writing = true;
    lock.unlock();
    writeQueued();
}

void watchLog(bool on) {
    LogQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.watched = on;
    q.watchedLines.clear();
}

std::vector<std::string> takeWatchedLines() {
    LogQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return std::exchange(q.watchedLines, {});
}

void resetLog() {
    flushLog();
    LogQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.size = 0;
    q.dropped = 0;
    q.endLineSize = 0;
    q.started = false;
    q.ended = false;
    q.fresh = false;
    q.unloading = false;
}

}  // namespace bm
