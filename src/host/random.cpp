/*
 * Each draw builds its own mt19937, so no engine state passes from one call to the next. Seeds
 * come from the installed source, or from the random device when that is empty. randomInt serves
 * queued values first and then takes no seed.
 */
#include "host/random.h"

#include <cmath>
#include <random>
#include <utility>

namespace bm {
namespace {

std::function<std::uint32_t()>& seedSource() { return randomDraws().seedSource; }

std::uint32_t freshSeed() {
    if (seedSource()) return seedSource()();
    std::random_device device;
    return device();
}

std::deque<std::int32_t>& queuedDraws() { return randomDraws().queued; }

}  // namespace

void queueRandomInts(const std::vector<std::int32_t>& values) {
    queuedDraws().insert(queuedDraws().end(), values.begin(), values.end());
}

void clearRandomInts() { queuedDraws().clear(); }

std::size_t queuedRandomInts() { return queuedDraws().size(); }

std::uint32_t randomSeed() { return freshSeed(); }

void setRandomSeedSource(std::function<std::uint32_t()> source) { seedSource() = std::move(source); }

float randomUnit() {
    std::mt19937 engine(freshSeed());
    const std::uint32_t u = engine();
    // A float keeps 24 significant bits, so the largest draws round up to 2^32 and the result can
    // be exactly 1.0.
    return static_cast<float>(u) * 0x1p-32f;
}

std::int32_t randomInt(std::uint32_t n) {
    if (!queuedDraws().empty()) {
        const auto value = static_cast<std::uint32_t>(queuedDraws().front());
        queuedDraws().pop_front();
        // n = 4294967295 must return here, because n + 1 would wrap to 0 and the modulo would
        // divide by zero. A queued -1 with n = 5 becomes 4294967295 % 6 = 3.
        if (n == 0xFFFFFFFFu || value <= n) return static_cast<std::int32_t>(value);
        return static_cast<std::int32_t>(value % (n + 1));
    }
    std::mt19937 engine(freshSeed());
    if (n == 0xFFFFFFFFu) return static_cast<std::int32_t>(engine());
    const std::uint32_t c = n + 1;
    std::uint64_t m = static_cast<std::uint64_t>(c) * engine();
    std::uint32_t lo = static_cast<std::uint32_t>(m);
    if (lo < c) {
        // Low halves below 2^32 mod c are drawn again, or some results would come up more often.
        // With n = 2, c is 3 and t is 1, so only lo = 0 is redrawn.
        const std::uint32_t t = (0u - c) % c;
        while (lo < t) {
            m = static_cast<std::uint64_t>(c) * engine();
            lo = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(m >> 32);
}

Vector3 randomPointAround(const Vector3& p) {
    float a = randomUnit() - 0.5f;
    float b = randomUnit() - 0.5f;
    const float d = std::sqrt(a * a + b * b);
    // Two draws of exactly 0.5 give length 0; skipping the division avoids NaN and returns p
    // itself.
    if (d != 0.0f) {
        a /= d;
        b /= d;
    }
    return Vector3(p.x + 150.0f * a, p.y + 150.0f * b, p.z);
}

}  // namespace bm
