/*
 * Turns draws from Next() into numbers in a range and points in a disc; a point takes two draws,
 * angle first, so changing that order changes the sequence.
 */
#include "platform/scene/Random.h"

#include <cmath>

#include "platform/scene/Math.h"

void Random::Seed(std::uint64_t seed) {
    _engine.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
}

int Random::Range(int a, int b) {
    // An empty or reversed range returns a without using up a draw; otherwise b itself is never
    // returned.
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift keeps every value equally likely to within 2^-32.
    const std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r));
}

float Random::Range(float a, float b) {
    const double t = static_cast<double>(Next()) / 4294967295.0;  // [0, 1], both ends included
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, Math::kTwoPi);
    // The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    const float radius = std::sqrt(Range(0.0f, 1.0f));
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}
