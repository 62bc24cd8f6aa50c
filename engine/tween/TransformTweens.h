#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

// Tweens of a transform, played by the engine of its object. Each has the transform as its
// target: it ends silently when the transform's object is destroyed, and
// Tweens::Kill(transform) finds it. Positions are world positions unless "Local"; scales are
// local scales; rotations are Euler angles in degrees.
namespace engine {

Tween MoveTo(Transform& transform, const Vector3& end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);

Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);

Tween RotateTo(Transform& transform, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);

Tween ScaleTo(Transform& transform, float end, float duration);
Tween ScaleTo(Transform& transform, const Vector3& end, float duration);
Tween ScaleX(Transform& transform, float end, float duration);
Tween ScaleY(Transform& transform, float end, float duration);
Tween ScaleZ(Transform& transform, float end, float duration);

}  // namespace engine
