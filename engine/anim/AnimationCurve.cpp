/*
 * Samples keyframed vectors at a given time and names their fields for a Reflector. Evaluate
 * clamps to the end keys, finds the two keys around the time and blends them, taking slopes from
 * Tangent when smooth. It relies on the keys being sorted by time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/data/Reflector.h"

namespace engine {

void Keyframe::Reflect(Reflector& r) {
    r.Field("Time", Time);
    r.Field("Value", Value);
}

void AnimationCurve::Reflect(Reflector& r) {
    r.Field("Path", Path);
    r.Field("Property", Property);
    r.Field("Interpolation", Interpolation);
    r.Field("Keys", Keys);
}

namespace {

// Slope at key i, in value per second.
Vector3 Tangent(const std::vector<Keyframe>& keys, std::size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return {0, 0, 0};
    // With times 0, 1, 3 and values 0, 2, 6, the middle key's slope is (6 - 0) / 3 = 2 per second.
    float span = keys[i + 1].Time - keys[i - 1].Time;
    if (span <= 0.0f) return {0, 0, 0};
    return (keys[i + 1].Value - keys[i - 1].Value) / span;
}

}  // namespace

Vector3 AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return {0, 0, 0};
    // Written so that a NaN time (which fails every comparison) takes the first key rather
    // than a search that runs past the last one.
    if (!(time > Keys.front().Time)) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // Finds the first key later than the time, so where two keys share a time, the later one in
    // the list starts the segment.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const std::size_t i1 = static_cast<std::size_t>(next - Keys.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe& a = Keys[i0];
    const Keyframe& b = Keys[i1];
    const float span = b.Time - a.Time;
    if (span <= 0.0f) return b.Value;
    const float u = (time - a.Time) / span;
    if (Interpolation == KeyInterpolation::Linear) return a.Value + (b.Value - a.Value) * u;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Cubic Hermite weights; slopes are per second, so they are multiplied by the span.
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    return a.Value * h00 + Tangent(Keys, i0) * (h10 * span) + b.Value * h01 +
           Tangent(Keys, i1) * (h11 * span);
}

}  // namespace engine
