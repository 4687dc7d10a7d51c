#include "host/game_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bm {
namespace {

struct GameImageCache {
    bool haveStart = false;
    GameImage image;
};

GameImageCache& imageCache() {
    static GameImageCache cache;
    return cache;
}

// The longest run of exact ('x') bytes in the mask: the part of the pattern searched for first.
struct Anchor {
    std::size_t offset = 0;
    std::size_t length = 0;
};

Anchor longestExactRun(std::string_view mask) {
    Anchor best;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= mask.size(); ++i) {
        if (i < mask.size() && mask[i] == 'x') continue;
        if (i - runStart > best.length) best = Anchor{runStart, i - runStart};
        runStart = i + 1;
    }
    return best;
}

bool matchesAt(const std::uint8_t* at, std::string_view pattern, std::string_view mask) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 'x' && at[i] != static_cast<std::uint8_t>(pattern[i])) return false;
    }
    return true;
}

}  // namespace

GameImage gameImage() {
    GameImageCache& cache = imageCache();
    if (!cache.haveStart) {
        cache.image.start = platform::mainModuleStart();
        cache.haveStart = true;
    }
    if (cache.image.size == 0 && cache.image.start) cache.image.size = platform::mainModuleSize(cache.image.start);
    return cache.image;
}

void resetGameImage() { imageCache() = GameImageCache{}; }

// Finds the same first match as trying every offset in turn, but searches for the longest exact
// run of the pattern with a Horspool scan over two-byte windows (most windows shift by almost the
// run's length), and checks the whole pattern only where the run matches. Candidates come in
// increasing order, so the first full match is the first match.
const std::uint8_t* findPatternIn(const std::uint8_t* start, std::size_t size, std::string_view pattern,
                                  std::string_view mask) {
    const std::size_t n = mask.size();
    if (!start || pattern.size() < n || size < n) return nullptr;
    if (n == 0) return start;
    const Anchor anchor = longestExactRun(mask);
    if (anchor.length == 0) return start;  // every byte may be anything

    const auto* p = reinterpret_cast<const std::uint8_t*>(pattern.data()) + anchor.offset;
    // Searching for the first 255 bytes of a longer run is as good and keeps the table small.
    const std::size_t m = std::min<std::size_t>(anchor.length, 255);
    // The run may lie at offsets [anchor.offset, size - (n - anchor.offset)] of the image.
    const std::uint8_t* first = start + anchor.offset;
    const std::uint8_t* last = start + (size - n) + anchor.offset;  // last start of the run

    if (m == 1) {
        const std::uint8_t* at = first;
        while (at <= last) {
            at = static_cast<const std::uint8_t*>(std::memchr(at, p[0], static_cast<std::size_t>(last - at) + 1));
            if (!at) return nullptr;
            if (matchesAt(at - anchor.offset, pattern, mask)) return at - anchor.offset;
            ++at;
        }
        return nullptr;
    }

    // shift[b] for the two bytes that end the window: how far the run may move before its
    // nearest earlier occurrence of that pair lines up; m - 1 for a pair the run lacks.
    std::vector<std::uint8_t> shift(1u << 16, static_cast<std::uint8_t>(m - 1));
    for (std::size_t j = 1; j + 1 < m; ++j) {
        shift[static_cast<std::uint32_t>(p[j - 1]) << 8 | p[j]] = static_cast<std::uint8_t>(m - 1 - j);
    }
    const std::uint32_t endPair = static_cast<std::uint32_t>(p[m - 2]) << 8 | p[m - 1];
    for (const std::uint8_t* at = first; at <= last;) {
        const std::uint32_t pair = static_cast<std::uint32_t>(at[m - 2]) << 8 | at[m - 1];
        if (pair == endPair && std::memcmp(at, p, m - 2) == 0 && matchesAt(at - anchor.offset, pattern, mask)) {
            return at - anchor.offset;
        }
        const std::size_t step = shift[pair];
        if (static_cast<std::size_t>(last - at) < step) break;
        at += step;
    }
    return nullptr;
}

const std::uint8_t* findPattern(std::string_view pattern, std::string_view mask) {
    const GameImage image = gameImage();
    if (image.size == 0) return nullptr;
    return findPatternIn(image.start, image.size, pattern, mask);
}

}  // namespace bm
