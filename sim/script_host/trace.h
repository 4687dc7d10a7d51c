// The native-call trace: one JSON object a line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct NativeInfo;

// The values a call's pointer arguments point at, read before and after the call: one 32-bit
// value (a handle, an int, a float) or, for a vector, its three 8-byte slots.
struct TracedPointers {
    struct Pointer {
        int slot = 0;
        int words = 0;  // 1 or 3
        std::uint64_t before[3] = {};
        std::uint64_t after[3] = {};
    };
    Pointer pointers[4];
    int count = 0;

    void before(const NativeInfo& info, const std::uint64_t* args, int argc);
    void after(const std::uint64_t* args);
};

// One line: frame, hash, pushed slots and the strings behind string slots; then the return value
// (slot 0, the three slots of a vector, or null for a native that returns nothing) and, for each
// pointer argument, the value it pointed at before and after the call.
void writeTraceLine(std::ostream& out, int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                    const std::vector<std::pair<int, std::string>>& texts, const NativeInfo* info = nullptr,
                    const std::uint64_t* result = nullptr, const TracedPointers& pointers = {});

// The trace is buffered; this makes sure it reaches its file however the run ends: besides a
// normal end, an uncaught exception, an abort, a crash signal or a sanitizer's report (the last
// frames are the ones that show why). Null stops watching.
void flushTraceOnAnyEnd(std::ostream* trace);

}  // namespace sim
