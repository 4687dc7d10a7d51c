// Positions and rotations, distances summed as the game sums them, and random draws.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/invoke.h"

namespace bm {

class Vector3 {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(const GameVector& v) : x(v.x), y(v.y), z(v.z) {}
    Vector3(const Vector3&) = default;
    Vector3& operator=(const Vector3&) = default;
    virtual ~Vector3() = default;

    // Equal when x, y and z each compare equal.
    virtual bool equals(const GameVector& other) const;
    virtual bool equals(const Vector3& other) const;

    // A vector whose x is exactly -1 stands for "not given" where an operation says so.
    bool isUnset() const { return x == -1.0f; }
};

struct Transform {
    Vector3 position;
    Vector3 rotation;  // pitch, roll, heading in degrees

    constexpr Transform() = default;
    constexpr Transform(float x, float y, float z, float rx, float ry, float rz)
        : position(x, y, z), rotation(rx, ry, rz) {}
};

Vector3 sum(const Vector3& a, const Vector3& b);
// Summed as the game's distance question sums it (the differences in float, the rest in double),
// so the answer is the game's without asking it.
// The square root of a sum of squares, which is never negative: the processor's own instruction,
// without the C library's check for a negative argument (the same answer, fewer steps).
inline double rootOfSquares(double sumOfSquares) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(sumOfSquares)));
#else
    return std::sqrt(sumOfSquares);
#endif
}
inline float distance(float x1, float y1, float z1, float x2, float y2, float z2) {
    const double dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
    return static_cast<float>(rootOfSquares(dx * dx + dy * dy + dz * dz));
}
inline float distanceTo(const Vector3& a, const Vector3& b) { return distance(a.x, a.y, a.z, b.x, b.y, b.z); }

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
