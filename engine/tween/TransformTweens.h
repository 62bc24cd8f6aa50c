#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

// Tweens of a transform, played by the engine of its object. Each has the transform as its
// target: it ends silently when the transform's object is destroyed, and
// DOTween::Kill(transform) finds it. Positions are world positions unless "Local"; scales are
// local scales; rotations are Euler angles in degrees.
namespace engine {

Tween DOMove(Transform& transform, const Vector3& end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);

Tween DOLocalMove(Transform& transform, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

Tween DORotate(Transform& transform, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);

Tween DOScale(Transform& transform, float end, float duration);
Tween DOScale(Transform& transform, const Vector3& end, float duration);
Tween DOScaleX(Transform& transform, float end, float duration);
Tween DOScaleY(Transform& transform, float end, float duration);
Tween DOScaleZ(Transform& transform, float end, float duration);

}  // namespace engine
