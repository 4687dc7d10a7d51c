// The current player character's cash, kept by the game as one statistic per character.
#pragma once

#include <cstdint>
#include <optional>

namespace bm {

// The cash statistic of the character the player ped's model belongs to.
std::uint32_t cashStatistic();
// The cash, or nothing when the game does not answer the read (the statistic unknown or not loaded
// yet). A caller that spends or pays on it then changes nothing: the cash is never written from a
// value that was not read.
std::optional<std::int32_t> readCash();
// Writes the value unchanged; callers pass the cash read just before plus or minus an amount.
void setCash(std::int32_t value);

}  // namespace bm
