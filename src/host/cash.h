// The current player character's cash, kept by the game as one statistic per character.
#pragma once

#include <cstdint>

namespace bm {

// The cash statistic of the character the player ped's model belongs to.
std::uint32_t cashStatistic();
// The cash; -1 when the statistic cannot be read.
std::int32_t readCash();
// Writes the value unchanged; callers pass the cash read just before plus or minus an amount.
void setCash(std::int32_t value);

}  // namespace bm
