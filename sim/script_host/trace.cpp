/*
 * Writes each traced native call as one line of JSON and sees that buffered lines reach the stream
 * when the process dies. For one call, TracedPointers::before saves the values behind pointer
 * slots, the handler runs, after reads the same addresses again, and writeTraceLine prints both.
 * Separately, flushTraceOnAnyEnd names the stream that the signal, terminate and sanitizer
 * callbacks flush.
 */
#include "trace.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>

#include "native_catalogue.h"

#if defined(__SANITIZE_ADDRESS__)
#define BM_SIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_SIM_SANITIZED 1
#endif
#endif
#if defined(BM_SIM_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {
namespace {

// Not owned: the stream must outlive the watch, which passing null to flushTraceOnAnyEnd ends.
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
    // The default action comes back first, so raising the signal again ends the process with its
    // original cause instead of re-entering this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate() {
    flushWatched();
    if (previousTerminate) previousTerminate();
    // Reached when there was no earlier handler or it returned. The SIGABRT this raises finds the
    // trace already flushed and the pointer null.
    std::abort();
}

constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV,
#if defined(SIGBUS)  // not on Windows, where the runner builds this too
                                 SIGBUS,
#endif
                                 SIGFPE, SIGILL};

// Quoted because many JSON readers hold numbers as doubles, which lose exactness above 2^53. The
// text is 20 characters long, so it fits the buffer.
void writeHex(std::ostream& out, std::uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "\"0x%016llX\"", static_cast<unsigned long long>(value));
    out << buffer;
}

void writeJsonString(std::ostream& out, const std::string& text) {
    out << '"';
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
    // Runs once; later calls only switch the stream. Installing twice would make onTerminate its
    // own previous handler and recurse without end.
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

void TracedPointers::before(const NativeInfo& info, const std::uint64_t* args, int argc) {
    count = 0;
    const int n = std::min(argc, static_cast<int>(info.handles.size()));
    for (int k = 0; k < n && count < 4; ++k) {
        const char letter = info.handles[k];
        // Capitals are handles passed by value and a dot is no traced pointer, so only lower-case
        // letters and 3 are followed, and only at non-null addresses. At most four pointers are
        // kept.
        if (letter == '.' || (letter >= 'A' && letter <= 'Z') || !args[k]) continue;
        Pointer& p = pointers[count++];
        p.slot = k;
        // A vector takes three 64-bit slots, other pointers a single 32-bit value, widened with
        // zeros.
        p.words = letter == '3' ? 3 : 1;
        if (p.words == 3) {
            const auto* v = reinterpret_cast<const std::uint64_t*>(static_cast<std::uintptr_t>(args[k]));
            for (int w = 0; w < 3; ++w) p.before[w] = v[w];
        } else {
            p.before[0] = *reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(args[k]));
        }
    }
}

// Needs the same args as before, since only slot numbers were saved, not addresses.
void TracedPointers::after(const std::uint64_t* args) {
    for (int i = 0; i < count; ++i) {
        Pointer& p = pointers[i];
        if (p.words == 3) {
            const auto* v = reinterpret_cast<const std::uint64_t*>(static_cast<std::uintptr_t>(args[p.slot]));
            for (int w = 0; w < 3; ++w) p.after[w] = v[w];
        } else {
            p.after[0] = *reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(args[p.slot]));
        }
    }
}

void writeTraceLine(std::ostream& out, int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                    const std::vector<std::pair<int, std::string>>& texts, const NativeInfo* info,
                    const std::uint64_t* result, const TracedPointers& pointers) {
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
        out << '"' << slot << "\":";
        writeJsonString(out, text);
    }
    out << '}';
    // A null result ends the line after the texts, with neither return nor pointers.
    if (result) {
        out << ",\"return\":";
        // Without catalogue information the first result slot is printed as a plain value.
        if (info && info->returns == '-') {
            out << "null";
        } else if (info && info->returns == '3') {
            out << '[';
            for (int w = 0; w < 3; ++w) {
                if (w) out << ',';
                writeHex(out, result[w]);
            }
            out << ']';
        } else {
            writeHex(out, result[0]);
        }
        out << ",\"pointers\":{";
        for (int i = 0; i < pointers.count; ++i) {
            const TracedPointers::Pointer& p = pointers.pointers[i];
            if (i) out << ',';
            out << '"' << p.slot << "\":{\"before\":[";
            for (int w = 0; w < p.words; ++w) {
                if (w) out << ',';
                writeHex(out, p.before[w]);
            }
            out << "],\"after\":[";
            for (int w = 0; w < p.words; ++w) {
                if (w) out << ',';
                writeHex(out, p.after[w]);
            }
            out << "]}";
        }
        out << '}';
    }
    out << "}\n";
}

}  // namespace sim
