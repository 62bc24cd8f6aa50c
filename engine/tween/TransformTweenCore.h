#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Moves, turns or sizes a transform. A tween of some axes only writes those and leaves the
// others as they are each frame, so two tweens on different axes of one position coexist.
class TransformTweenCore : public TweenCore {
public:
    enum class Property { Position, LocalPosition, LocalScale, Rotation, LocalRotation };
    static constexpr unsigned AxisX = 1, AxisY = 2, AxisZ = 4, AllAxes = 7;

    TransformTweenCore(Transform& transform, Property property, const Vector3& end, float duration,
                       unsigned axes = AllAxes, RotateMode mode = RotateMode::Fast);

protected:
    void Startup() override;
    void Apply(float t) override;
    bool TargetAlive() const override { return static_cast<bool>(_transform); }

private:
    Vector3 Read(const Transform& t) const;
    void Write(Transform& t, const Vector3& value) const;
    Quaternion ReadRotation(const Transform& t) const;
    void WriteRotation(Transform& t, const Quaternion& q) const;

    Ref<Transform> _transform;
    Property _property;
    unsigned _axes;
    RotateMode _mode;
    Vector3 _end;
    Vector3 _start{0, 0, 0};
    Quaternion _startRotation = math::Identity();
    Quaternion _endRotation = math::Identity();
};

}  // namespace engine::detail
