#include "host/game_image.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace bm {
namespace {

// Bytes that x86-64 code is full of (REX prefixes, mov/lea opcodes, ModRM and SIB bytes of stack
// addressing, padding): a poor choice to search for.
bool commonInCode(std::uint8_t b) {
    static constexpr std::uint8_t common[] = {0x00, 0xFF, 0xCC, 0x90, 0x48, 0x49, 0x4C, 0x4D, 0x41, 0x44, 0x89,
                                              0x8B, 0x8D, 0x24, 0x0F, 0x83, 0x85, 0x84, 0xC0, 0xC3, 0xE8, 0x01,
                                              0x08, 0x10, 0x20, 0x28, 0x30, 0x38, 0x40, 0x74, 0x75, 0x04};
    for (std::uint8_t c : common) {
        if (c == b) return true;
    }
    return false;
}

// Two exact positions of the pattern to filter candidates with: uncommon bytes first, then the
// ones farthest apart. `second` is npos when the pattern has one exact byte only.
struct Probe {
    std::size_t first = std::string_view::npos;
    std::size_t second = std::string_view::npos;
};

Probe chooseProbe(std::string_view pattern, std::string_view mask) {
    Probe probe;
    auto better = [&](std::size_t i, std::size_t than) {
        if (than == std::string_view::npos) return true;
        return !commonInCode(static_cast<std::uint8_t>(pattern[i])) &&
               commonInCode(static_cast<std::uint8_t>(pattern[than]));
    };
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 'x' && better(i, probe.first)) probe.first = i;
    }
    // The second probe: uncommon if possible, then as far from the first as possible.
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != 'x' || i == probe.first || probe.first == std::string_view::npos) continue;
        if (probe.second == std::string_view::npos || better(i, probe.second)) {
            probe.second = i;
            continue;
        }
        const bool sameClass = commonInCode(static_cast<std::uint8_t>(pattern[i])) ==
                               commonInCode(static_cast<std::uint8_t>(pattern[probe.second]));
        auto gap = [&](std::size_t j) { return j > probe.first ? j - probe.first : probe.first - j; };
        if (sameClass && gap(i) > gap(probe.second)) probe.second = i;
    }
    return probe;
}

bool matchesAt(const std::uint8_t* at, std::string_view pattern, std::string_view mask) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 'x' && at[i] != static_cast<std::uint8_t>(pattern[i])) return false;
    }
    return true;
}

}  // namespace

GameImage gameImage() {
    GameImageCache& cache = gameImageCache();
    if (!cache.haveStart) {
        cache.image.start = platform::mainModuleStart();
        cache.haveStart = true;
    }
    if (cache.image.size == 0 && cache.image.start) cache.image.size = platform::mainModuleSize(cache.image.start);
    return cache.image;
}

void resetGameImage() { gameImageCache() = GameImageCache{}; }

// Finds the same first match as trying every offset in turn, faster: candidates are the offsets
// where two chosen exact bytes of the pattern both match, tested sixteen offsets at a time, and
// only those are compared in full. Offsets are visited in increasing order, so the first full
// match is the first match.
const std::uint8_t* findPatternIn(const std::uint8_t* start, std::size_t size, std::string_view pattern,
                                  std::string_view mask) {
    const std::size_t n = mask.size();
    if (!start || pattern.size() < n || size < n) return nullptr;
    const Probe probe = chooseProbe(pattern, mask);
    if (probe.first == std::string_view::npos) return start;  // every byte may be anything
    const std::size_t lastOffset = size - n;
    const auto b1 = static_cast<std::uint8_t>(pattern[probe.first]);

    if (probe.second == std::string_view::npos) {
        const std::uint8_t* at = start + probe.first;
        const std::uint8_t* last = start + lastOffset + probe.first;
        while (at <= last) {
            at = static_cast<const std::uint8_t*>(std::memchr(at, b1, static_cast<std::size_t>(last - at) + 1));
            if (!at) return nullptr;
            if (matchesAt(at - probe.first, pattern, mask)) return at - probe.first;
            ++at;
        }
        return nullptr;
    }

    const auto b2 = static_cast<std::uint8_t>(pattern[probe.second]);
    std::size_t offset = 0;
#if defined(__SSE2__)
    // Sixteen offsets per comparison, four comparisons per step tested together; the loads stay
    // inside the image because every offset tested is at most lastOffset and both probes lie
    // inside the pattern.
    const __m128i want1 = _mm_set1_epi8(static_cast<char>(b1));
    const __m128i want2 = _mm_set1_epi8(static_cast<char>(b2));
    auto block = [&](std::size_t at) {
        const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at + probe.first));
        const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at + probe.second));
        return _mm_and_si128(_mm_cmpeq_epi8(at1, want1), _mm_cmpeq_epi8(at2, want2));
    };
    auto checkHits = [&](std::size_t at, __m128i hitsBlock) -> const std::uint8_t* {
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(hitsBlock));
        while (hits) {
            const std::size_t candidate = at + static_cast<std::size_t>(std::countr_zero(hits));
            if (matchesAt(start + candidate, pattern, mask)) return start + candidate;
            hits &= hits - 1;
        }
        return nullptr;
    };
    // The scan is bound by memory bandwidth; asking for the lines 2 KiB ahead keeps more of them
    // in flight than the hardware's own prefetching does.
    constexpr std::size_t kPrefetchAhead = 2048;
    for (; offset + 63 <= lastOffset; offset += 64) {
        if (offset + kPrefetchAhead < size) {
            _mm_prefetch(reinterpret_cast<const char*>(start + offset + kPrefetchAhead), _MM_HINT_T0);
        }
        const __m128i h0 = block(offset), h1 = block(offset + 16), h2 = block(offset + 32), h3 = block(offset + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))) == 0) continue;
        for (const auto& [at, h] : {std::pair{offset, h0}, {offset + 16, h1}, {offset + 32, h2}, {offset + 48, h3}}) {
            if (const std::uint8_t* found = checkHits(at, h)) return found;
        }
    }
    for (; offset + 15 <= lastOffset; offset += 16) {
        if (const std::uint8_t* found = checkHits(offset, block(offset))) return found;
    }
#endif
    for (; offset <= lastOffset; ++offset) {
        const std::uint8_t* at = start + offset;
        if (at[probe.first] == b1 && at[probe.second] == b2 && matchesAt(at, pattern, mask)) return at;
    }
    return nullptr;
}

const std::uint8_t* findPattern(std::string_view pattern, std::string_view mask) {
    const GameImage image = gameImage();
    if (image.size == 0) return nullptr;
    return findPatternIn(image.start, image.size, pattern, mask);
}

}  // namespace bm
