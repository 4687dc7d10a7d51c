// Help texts and subtitles: each opens a game text command, adds its components and closes it.
#pragma once

#include <cstdint>

namespace bm {

void showHelpLabel(std::uint32_t labelHash);

}  // namespace bm
