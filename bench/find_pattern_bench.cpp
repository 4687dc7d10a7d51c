// The image scan for the game's text routine: the byte-by-byte loop of the definition against
// the scan the plug-in uses, on a 64 MiB image whose match lies near the end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "host/game_image.h"

namespace {

constexpr std::size_t kImageSize = 64u << 20;

const char kRoutine[] = "\x48\x89\x5C\x24\x08\x48\x89\x6C\x24\x18\x89\x54\x24\x10\x56\x57\x41\x56\x48\x83\xEC\x20";
const char kRoutineMask[] = "xxxxxxxxxxxxxxxxxxxxxx";
const char kTable[] = "\x84\xC0\x74\x34\x48\x8D\x0D\x00\x00\x00\x00\x48\x8B\xD3";
const char kTableMask[] = "xxxxxxx????xxx";

// Filler weighted towards the bytes compiled code is full of, both patterns planted near the end.
const std::vector<std::uint8_t>& image() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(kImageSize);
        static constexpr std::uint8_t common[] = {0x00, 0x48, 0x89, 0x8B, 0x24, 0xCC, 0x4C, 0x8D, 0x0F, 0x83, 0xC0};
        std::uint32_t state = 0x2545F491u;
        for (std::uint8_t& x : b) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            x = (state & 0x300) ? static_cast<std::uint8_t>(state) : common[(state >> 12) % sizeof common];
        }
        std::memcpy(&b[kImageSize - 4096], kRoutine, sizeof kRoutine - 1);
        std::memcpy(&b[kImageSize - 2048], kTable, sizeof kTable - 1);
        b[kImageSize - 2048 + 7] = 0x12;  // a displacement in the wildcard bytes
        return b;
    }();
    return bytes;
}

// The definition: every offset in turn, every 'x' byte compared.
const std::uint8_t* naiveScan(const std::uint8_t* start, std::size_t size, std::string_view pattern,
                              std::string_view mask) {
    const std::size_t n = mask.size();
    for (std::size_t off = 0; off + n <= size; ++off) {
        std::size_t i = 0;
        while (i < n && (mask[i] != 'x' || start[off + i] == static_cast<std::uint8_t>(pattern[i]))) ++i;
        if (i == n) return start + off;
    }
    return nullptr;
}

template <bool Fast>
void scan(benchmark::State& state, const char* pattern, const char* mask, std::size_t expected) {
    const auto& b = image();
    const std::string_view m(mask);
    const std::string_view p(pattern, m.size());
    for (auto _ : state) {
        const std::uint8_t* at =
            Fast ? bm::findPatternIn(b.data(), b.size(), p, m) : naiveScan(b.data(), b.size(), p, m);
        benchmark::DoNotOptimize(at);
        if (at != b.data() + expected) state.SkipWithError("wrong match");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(expected));
}

void BM_RoutineNaive(benchmark::State& s) { scan<false>(s, kRoutine, kRoutineMask, kImageSize - 4096); }
void BM_RoutineFindPattern(benchmark::State& s) { scan<true>(s, kRoutine, kRoutineMask, kImageSize - 4096); }
void BM_TableNaive(benchmark::State& s) { scan<false>(s, kTable, kTableMask, kImageSize - 2048); }
void BM_TableFindPattern(benchmark::State& s) { scan<true>(s, kTable, kTableMask, kImageSize - 2048); }

BENCHMARK(BM_RoutineNaive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutineFindPattern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableNaive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFindPattern)->Unit(benchmark::kMillisecond);

}  // namespace
