#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 24 bits is a float's full mantissa, so every step of the grid is exactly representable.
constexpr int ValueBits = 24;
constexpr float ValueSteps = static_cast<float>((uint64_t{1} << ValueBits) - 1);

}  // namespace

Random::Random(uint64_t seed) : _engine(seed) {}

void Random::Seed(uint64_t seed) {
    _engine.seed(seed);
}

float Random::Value() {
    const uint64_t bits = _engine() >> (64 - ValueBits);
    return static_cast<float>(bits) / ValueSteps;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Double keeps max - min finite for any pair of floats, and std::fma rounds once on every
    // platform, where a plain a * b + c may or may not be fused depending on the compiler.
    const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const auto value = static_cast<float>(
        std::fma(span, static_cast<double>(t), static_cast<double>(minInclusive)));
    return std::clamp(value, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    // Draws below the threshold would make the low residues more likely than the rest.
    const uint64_t threshold = (0 - span) % span;
    uint64_t draw = _engine();
    while (draw < threshold) draw = _engine();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

}  // namespace engine
