#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded random numbers that replay the same on every platform: mt19937_64's output is fixed
// by the standard, and the floats and ranges are derived from it here rather than through the
// std distributions, whose algorithms differ between standard libraries.
class Random {
public:
    explicit Random(uint64_t seed = 0);

    void Seed(uint64_t seed);

    // Uniform in [min, max], both ends reachable; the order of the bounds does not matter.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends reachable.
    float Value();

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
