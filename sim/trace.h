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

}  // namespace sim
