// Random draws: each seeds a fresh engine, with seams that let a test choose the seeds or the
// results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "host/vector3.h"

namespace bm {

// Each draw seeds a fresh mt19937 from the random device.
float randomUnit();
// Uniform in [0, n]; n = 4294967295 returns one raw 32-bit draw.
std::int32_t randomInt(std::uint32_t n);
// A point 150 m away horizontally in a random direction, same z.
Vector3 randomPointAround(const Vector3& p);

// A seed for a fresh engine: a draw of the random device (or of the test seam's source).
std::uint32_t randomSeed();

// Test seam: replaces the random device as the seed source (an empty function restores it).
void setRandomSeedSource(std::function<std::uint32_t()> source);
// Test seam: the next randomInt draws return these values, in order, whatever the draw is for;
// a value outside the draw's [0, n] is taken modulo n + 1. Draws past the queue are random again.
void queueRandomInts(const std::vector<std::int32_t>& values);
void clearRandomInts();
std::size_t queuedRandomInts();

// The two test seams' settings: the seed source (empty: the random device) and the queued draws.
struct RandomDraws {
    std::function<std::uint32_t()> seedSource;
    std::deque<std::int32_t> queued;
};
RandomDraws& randomDraws();

}  // namespace bm
