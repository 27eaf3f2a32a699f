#pragma once
#include <cstdint>
#include <random>

#include "platform/scene/Math.h"

// The scene's random generator. Runs with one seed repeat exactly, on every machine: the numbers
// come from the Mersenne Twister sequence through our own fixed mappings, not the library's
// distributions, which differ between standard libraries.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // An integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // A float in [a, b].
    float Range(float a, float b);
    // A point inside (or on) the unit circle.
    Vector2 InsideUnitCircle();
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(_engine()); }
    std::mt19937 _engine;
};
