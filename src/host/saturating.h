// Whole numbers held at the edges of the 32-bit range instead of overflowing: hand-edited save
// files and the game's cash statistic can hold any 32-bit value, and a figure derived from them
// must neither wrap nor convert out of range (both undefined behaviour).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bm {

// Truncated toward zero; beyond the range: its edge; NaN: 0.
inline std::int32_t saturatingInt32(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(v)) return 0;
    if (v <= lo) return std::numeric_limits<std::int32_t>::min();
    if (v >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// A 64-bit whole number held at the 32-bit edges.
inline std::int32_t clampedInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t saturatingSum(std::int32_t a, std::int32_t b) { return clampedInt32(std::int64_t{a} + b); }

inline std::int32_t saturatingDifference(std::int32_t a, std::int32_t b) { return clampedInt32(std::int64_t{a} - b); }

}  // namespace bm
