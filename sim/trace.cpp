/*
 * Writes native calls as JSON lines and gets buffered ones out when the process dies.
 * flushTraceOnAnyEnd records the stream and, on its first call, installs a terminate handler,
 * signal handlers and, under AddressSanitizer, a death callback, which all lead to flushWatched.
 * writeTraceLine does not flush. The watched stream must stay alive until it is replaced or null
 * is passed.
 */
#include "trace.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>

#if defined(__SANITIZE_ADDRESS__)
#define BM_SIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call in the
// condition above.
#define BM_SIM_SANITIZED 1
#endif
#endif
#if defined(BM_SIM_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {
namespace {

std::ostream* watchedTrace = nullptr;
std::terminate_handler previousTerminate = nullptr;

void flushWatched() {
    if (std::ostream* trace = watchedTrace) {
        watchedTrace = nullptr;  // once, even when flushing itself fails on the way down
        trace->flush();
    }
}

// A dying process: flushing a stream here is not async-signal-safe, but the run is over either
// way and the trace is what tells why.
void onFatalSignal(int signal) {
    flushWatched();
    // With the default action restored, raising the signal again ends the process by that same
    // signal instead of re-entering this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate() {
    flushWatched();
    if (previousTerminate) previousTerminate();
    // Reached when there is no previous handler or it returns. The SIGABRT raised here arrives in
    // onFatalSignal, where watchedTrace is already null and nothing is flushed twice.
    std::abort();
}

constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV,
#if defined(SIGBUS)  // not on Windows, where the runner builds this too
                                 SIGBUS,
#endif
                                 SIGFPE, SIGILL};

void writeHex(std::ostream& out, std::uint64_t value) {
    char buffer[24];
    // Written as a quoted string because many JSON readers keep numbers as doubles, which cannot
    // hold every 64-bit value. The text takes 20 characters and a terminator, within the 24 bytes.
    std::snprintf(buffer, sizeof buffer, "\"0x%016llX\"", static_cast<unsigned long long>(value));
    out << buffer;
}

void writeJsonString(std::ostream& out, const std::string& text) {
    out << '"';
    // As unsigned char, bytes from 0x80 up stay above the 0x20 test and are written unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
                    out << buffer;
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

}  // namespace

void flushTraceOnAnyEnd(std::ostream* trace) {
    watchedTrace = trace;
    // Runs once however often the stream changes; a second installation would save onTerminate as
    // its own previous handler and make it call itself.
    static const bool installed = [] {
        previousTerminate = std::set_terminate(&onTerminate);
        for (int signal : kFatalSignals) std::signal(signal, &onFatalSignal);
#if defined(BM_SIM_SANITIZED)
        __sanitizer_set_death_callback(&flushWatched);
#endif
        return true;
    }();
    (void)installed;
}

void writeTraceLine(std::ostream& out, int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                    const std::vector<std::pair<int, std::string>>& texts) {
    out << "{\"frame\":" << frame << ",\"hash\":";
    writeHex(out, hash);
    out << ",\"args\":[";
    for (int k = 0; k < argc; ++k) {
        if (k) out << ',';
        writeHex(out, args[k]);
    }
    out << "],\"text\":{";
    bool first = true;
    for (const auto& [slot, text] : texts) {
        if (!first) out << ',';
        first = false;
        // JSON keys must be strings, so slot 2 is written as "2".
        out << '"' << slot << "\":";
        writeJsonString(out, text);
    }
    out << "}}\n";
}

}  // namespace sim
