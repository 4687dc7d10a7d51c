// The small table that turns an identifier into the name of a game asset: a text label, a
// sound-set name or a music-event name.
#pragma once

#include <cstdint>
#include <string>

namespace bm {

using TextId = std::int32_t;

// The asset name for a key of the table; an empty string for any other key.
std::string lookupTextId(TextId id);

}  // namespace bm
