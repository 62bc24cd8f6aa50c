#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using Core = detail::TransformTweenCore;
using Property = Core::Property;

Tween Make(Transform& transform, Property property, const Vector3& end, float duration,
           unsigned axes = Core::AllAxes, RotateMode mode = RotateMode::Fast) {
    auto core = std::make_shared<Core>(transform, property, end, duration, axes, mode);
    TweenManager::Of(transform.gameObject().engine()).Add(core);
    return Tween(core);
}

}  // namespace

Tween DOMove(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::Position, end, duration);
}
Tween DOMoveX(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {end, 0, 0}, duration, Core::AxisX);
}
Tween DOMoveY(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {0, end, 0}, duration, Core::AxisY);
}
Tween DOMoveZ(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {0, 0, end}, duration, Core::AxisZ);
}

Tween DOLocalMove(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::LocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {end, 0, 0}, duration, Core::AxisX);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {0, end, 0}, duration, Core::AxisY);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {0, 0, end}, duration, Core::AxisZ);
}

Tween DORotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Make(t, Property::Rotation, endEuler, duration, Core::AllAxes, mode);
}
Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Make(t, Property::LocalRotation, endEuler, duration, Core::AllAxes, mode);
}

Tween DOScale(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {end, end, end}, duration);
}
Tween DOScale(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::LocalScale, end, duration);
}
Tween DOScaleX(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {end, 0, 0}, duration, Core::AxisX);
}
Tween DOScaleY(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {0, end, 0}, duration, Core::AxisY);
}
Tween DOScaleZ(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {0, 0, end}, duration, Core::AxisZ);
}

}  // namespace engine
