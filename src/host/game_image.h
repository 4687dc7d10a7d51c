// The game's executable image in memory, scanned once at start-up for byte patterns, and the
// platform calls behind it (the process's main module, calling a routine found in it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bm {

struct GameImage {
    const std::uint8_t* start = nullptr;
    std::size_t size = 0;
};

// The main module of this process. The handle is taken once; the size is asked again until the
// platform reports a non-zero one, then kept.
GameImage gameImage();
// What gameImage has taken so far.
struct GameImageCache {
    bool haveStart = false;
    GameImage image;
};
GameImageCache& gameImageCache();
void resetGameImage();

// First match of `pattern` in the game image, or null. `mask` has one character per pattern byte:
// 'x' = the byte must match, '?' = any byte. A pattern shorter than its mask never matches.
const std::uint8_t* findPattern(std::string_view pattern, std::string_view mask);
// The same search over any byte range.
const std::uint8_t* findPatternIn(const std::uint8_t* start, std::size_t size, std::string_view pattern,
                                  std::string_view mask);

// Implemented once per platform: by the Windows build against the real process, by the simulator
// against its own planted image.
namespace platform {
const std::uint8_t* mainModuleStart();
// 0 when the platform cannot tell yet.
std::size_t mainModuleSize(const std::uint8_t* start);
// Calls the game's label-text routine at `routine` with (table, hash); the game's string or null.
const char* callGameTextRoutine(std::uintptr_t routine, std::uintptr_t table, std::uint32_t labelHash);
}  // namespace platform

}  // namespace bm
