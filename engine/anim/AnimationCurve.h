#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/EnumNames.h"

namespace engine {

class Reflector;

// Between two keys: a straight line, or a smooth curve whose slope at each inner key follows
// its two neighbours (and is flat at the first and last key).
enum class KeyInterpolation { Linear, Smooth };

// What a curve drives on its transform. Rotations are keyed as Euler angles in degrees and
// interpolated angle by angle, so keys 0 and 270 turn three quarters, not a quarter back.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct Keyframe {
    float Time = 0.0f;
    Vector3 Value{0, 0, 0};

    void Reflect(Reflector& r);
};

// Keys over time for one property of one transform: the animated object itself (empty path)
// or a child named by its path below it ("Lid", "Arm/Glove").
class AnimationCurve {
public:
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::LocalPosition;
    KeyInterpolation Interpolation = KeyInterpolation::Linear;
    std::vector<Keyframe> Keys;  // by time

    // The value at `time`; before the first key the first value, after the last the last.
    Vector3 Evaluate(float time) const;
    void Reflect(Reflector& r);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::KeyInterpolation, "Linear", "Smooth");
ENGINE_ENUM_NAMES(engine::AnimatedProperty, "LocalPosition", "LocalRotation", "LocalScale");
