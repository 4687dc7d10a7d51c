// Positions and rotations, and distances summed as the game sums them.
#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/invoke.h"

namespace bm {

// A plain value: three floats, copied as they are, usable in constant tables.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(const GameVector& v) : x(v.x), y(v.y), z(v.z) {}

    // Equal when x, y and z each compare equal.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    // A vector whose x is exactly -1 stands for "not given" where an operation says so.
    constexpr bool isUnset() const { return x == -1.0f; }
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
#if defined(__GNUC__) && defined(__SSE2__) && defined(__x86_64__)
    // The instruction alone: the intrinsics' form also zeroes and shuffles a register around it.
    double root;
    __asm__("sqrtsd %1, %0" : "=x"(root) : "x"(sumOfSquares));
    return root;
#elif defined(__SSE2__)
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

}  // namespace bm
