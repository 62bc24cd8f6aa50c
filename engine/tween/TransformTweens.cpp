/*
 * Offers transform tweens as free functions that differ in the property, end vector, axis mask and
 * rotate mode they pass on. Each goes through Make, which creates the core, registers it with the
 * tween manager of the transform's engine and returns a handle. The start value is not read here
 * but in the core's Startup.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using Core = detail::TransformTweenCore;
using Property = Core::Property;

Tween Make(Transform& transform, Property property, const Vector3& end, float duration,
           unsigned axes = Core::AllAxes, RotateMode mode = RotateMode::Fast) {
    auto core = std::make_shared<Core>(transform, property, end, duration, axes, mode);
    // The returned handle holds the core weakly and the local pointer ends with Make, so without
    // this call the tween would be gone before the caller could use it.
    TweenManager::Of(transform.gameObject().engine()).Add(core);
    return Tween(core);
}

}  // namespace

Tween MoveTo(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::Position, end, duration);
}
// The zeros only fill the masked axes; the core puts the current y and z in their place, so this
// can run beside MoveY.
Tween MoveX(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {end, 0, 0}, duration, Core::AxisX);
}
Tween MoveY(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {0, end, 0}, duration, Core::AxisY);
}
Tween MoveZ(Transform& t, float end, float duration) {
    return Make(t, Property::Position, {0, 0, end}, duration, Core::AxisZ);
}

Tween LocalMoveTo(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::LocalPosition, end, duration);
}
Tween LocalMoveX(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {end, 0, 0}, duration, Core::AxisX);
}
Tween LocalMoveY(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {0, end, 0}, duration, Core::AxisY);
}
Tween LocalMoveZ(Transform& t, float end, float duration) {
    return Make(t, Property::LocalPosition, {0, 0, end}, duration, Core::AxisZ);
}

// The mode decides what the angles mean: starting from zero, (0, 450, 0) is a quarter turn with
// Fast but one and a quarter turns with FastBeyond360.
Tween RotateTo(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Make(t, Property::Rotation, endEuler, duration, Core::AllAxes, mode);
}
Tween LocalRotateTo(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Make(t, Property::LocalRotation, endEuler, duration, Core::AllAxes, mode);
}

// Each axis still blends from its own start: (1, 2, 1) scaled to 3 stands at (2, 2.5, 2) when the
// eased progress is 0.5.
Tween ScaleTo(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {end, end, end}, duration);
}
Tween ScaleTo(Transform& t, const Vector3& end, float duration) {
    return Make(t, Property::LocalScale, end, duration);
}
// The mask matters here too: without it the zeros would flatten the other two axes.
Tween ScaleX(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {end, 0, 0}, duration, Core::AxisX);
}
Tween ScaleY(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {0, end, 0}, duration, Core::AxisY);
}
Tween ScaleZ(Transform& t, float end, float duration) {
    return Make(t, Property::LocalScale, {0, 0, end}, duration, Core::AxisZ);
}

}  // namespace engine
