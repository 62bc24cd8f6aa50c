/*
 * Drives one property of a transform from the value it has at startup to a given end. Startup
 * records the start, and Apply blends from it and writes the result. Positions and scale blend as
 * vectors and can be limited to some axes; rotations take their own path, with one formula per
 * RotateMode, and ignore the axis mask. When the transform is gone, both steps do nothing.
 */
#include "engine/tween/TransformTweenCore.h"

namespace engine::detail {

TransformTweenCore::TransformTweenCore(Transform& transform, Property property, const Vector3& end,
                                       float duration, unsigned axes, RotateMode mode)
    : TweenCore(duration, Ease::OutQuad),
      _transform(transform),
      _property(property),
      _axes(axes),
      _mode(mode),
      _end(end) {
    SetTarget(transform);
}

Vector3 TransformTweenCore::Read(const Transform& t) const {
    switch (_property) {
        case Property::Position:
            return t.position();
        case Property::LocalPosition:
            return t.localPosition();
        case Property::LocalScale:
            return t.localScale();
        // Angles are read only at startup, as the start for FastBeyond360; Apply writes rotations
        // as quaternions.
        case Property::Rotation:
            return t.eulerAngles();
        case Property::LocalRotation:
            return t.localEulerAngles();
    }
    return {};
}

void TransformTweenCore::Write(Transform& t, const Vector3& value) const {
    switch (_property) {
        case Property::Position:
            t.SetPosition(value);
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(value);
            break;
        case Property::LocalScale:
            t.SetLocalScale(value);
            break;
        case Property::Rotation:
        case Property::LocalRotation:
            break;  // rotations go through WriteRotation
    }
}

Quaternion TransformTweenCore::ReadRotation(const Transform& t) const {
    return _property == Property::Rotation ? t.rotation() : t.localRotation();
}

void TransformTweenCore::WriteRotation(Transform& t, const Quaternion& q) const {
    if (_property == Property::Rotation) {
        t.SetRotation(q);
    } else {
        t.SetLocalRotation(q);
    }
}

void TransformTweenCore::Startup() {
    Transform* t = _transform.Get();
    if (!t) return;
    if (_property == Property::Rotation || _property == Property::LocalRotation) {
        _startRotation = ReadRotation(*t);
        _start = Read(*t);
        _endRotation = math::Euler(_end);
        return;
    }
    _start = Read(*t);
}

void TransformTweenCore::Apply(float f) {
    Transform* t = _transform.Get();
    if (!t) return;
    if (_property == Property::Rotation || _property == Property::LocalRotation) {
        switch (_mode) {
            case RotateMode::Fast:
                // glm's slerp does not clamp: an overshooting ease overshoots the turn too.
                WriteRotation(*t, glm::normalize(glm::slerp(_startRotation, _endRotation, f)));
                return;
            case RotateMode::FastBeyond360:
                // Blending angles instead of quaternions keeps whole turns: from y = 0 to y = 720,
                // f = 0.25 gives 180 and f = 0.75 gives 540.
                WriteRotation(*t, math::Euler(_start + (_end - _start) * f));
                return;
            case RotateMode::WorldAxisAdd:
                // Multiplying on the left turns about the outer axes (the parent's, for a local
                // rotation); the right-hand product below turns about the object's own. With an
                // _end of (0, 90, 0), f = 0.5 adds 45 degrees.
                WriteRotation(*t, math::Euler(_end * f) * _startRotation);
                return;
            case RotateMode::LocalAxisAdd:
                WriteRotation(*t, _startRotation * math::Euler(_end * f));
                return;
        }
        return;
    }
    Vector3 value = _start + (_end - _start) * f;
    // Masked axes are read back now, not at startup, so what another tween wrote to them survives.
    // With AxisX alone, the y and z of _end never reach the transform.
    if (_axes != AllAxes) {
        Vector3 current = Read(*t);
        if (!(_axes & AxisX)) value.x = current.x;
        if (!(_axes & AxisY)) value.y = current.y;
        if (!(_axes & AxisZ)) value.z = current.z;
    }
    Write(*t, value);
}

}  // namespace engine::detail
