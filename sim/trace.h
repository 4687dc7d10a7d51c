// The native-call trace: one JSON object a line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace sim {

void writeTraceLine(std::ostream& out, int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                    const std::vector<std::pair<int, std::string>>& texts);

// The trace is buffered; this makes sure it reaches its file however the run ends: besides a
// normal end, an uncaught exception, an abort, a crash signal or a sanitizer's report (the last
// frames are the ones that show why). Null stops watching.
void flushTraceOnAnyEnd(std::ostream* trace);

}  // namespace sim
