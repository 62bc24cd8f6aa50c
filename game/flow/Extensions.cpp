/*
 * Offers coroutines that move, turn or wait over several frames, and helpers that change one
 * component of a transform. The coroutines hold their transform through a Ref and test it again
 * after each wait, ending quietly if it has gone. Their final step sets the exact end value, so
 * uneven frame times leave no error.
 */
#include "game/flow/Extensions.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Transform.h"

namespace Infrastructure {

using engine::Vector3;

namespace {
// Reads the clock of the engine that owns the transform, so the transform must be alive.
float FrameTime(const engine::Transform& t) { return t.gameObject().engine().time().deltaTime; }
}  // namespace

engine::Routine Extensions::MoveTo(engine::Transform* t, Vector3 target, float duration,
                                   std::function<void()> doAction, float delay) {
    engine::Ref<engine::Transform> transform(t);
    co_await engine::Seconds{delay};
    if (!transform) co_return;
    // Read after the delay, so the move begins wherever the object is by then.
    const Vector3 start = transform->position();
    float elapsed = 0.0f;
    // The position is set before time advances, so the first frame shows the start.
    while (elapsed < duration) {
        if (!transform) co_return;
        // With a duration of 1 and frames of 0.25, the loop shows 0, 0.25, 0.5 and 0.75 of the
        // way, and the line after it sets the target. A duration of zero skips the loop, which
        // also avoids the division.
        transform->SetPosition(start + (target - start) * engine::math::Clamp01(elapsed / duration));
        elapsed += FrameTime(*transform);
        co_await engine::NextFrame{};
    }
    if (!transform) co_return;
    transform->SetPosition(target);
    // Reached only if the transform survived the whole move; otherwise the action is not called.
    if (doAction) doAction();
}

// Not tied to any object: whatever the action captures must still be valid when the wait ends.
engine::Routine Extensions::WaitDo(float wait, std::function<void()> action) {
    co_await engine::Seconds{wait};
    if (action) action();
}

engine::Routine Extensions::RotateOverTime(engine::Transform* t, Vector3 axis, float angle,
                                           float duration) {
    engine::Ref<engine::Transform> transform(t);
    if (!transform) co_return;
    const engine::Quaternion from = transform->rotation();
    // The axis is scaled into Euler angles, so axis (0, 1, 0) with angle 90 gives (0, 90, 0),
    // applied relative to the starting rotation.
    const engine::Quaternion to = from * engine::math::Euler(axis * angle);
    float elapsed = 0.0f;
    // Here time advances before the rotation is set: the first step already turns.
    while (elapsed < duration) {
        if (!transform) co_return;
        elapsed += FrameTime(*transform);
        // With a duration of 1 and frames of 0.25, the steps are 0.25, 0.5, 0.75 and 1. The clamp
        // stops a long last frame from turning past the end.
        transform->SetRotation(engine::math::Nlerp(from, to, engine::math::Clamp01(elapsed / duration)));
        co_await engine::NextFrame{};
    }
    if (!transform) co_return;
    transform->SetRotation(to);
}

// Changes a copy and writes the whole vector back, which keeps the other two coordinates; the Y
// and Z versions do the same.
void Extensions::SetPositionX(engine::Transform& transform, float x) {
    Vector3 p = transform.position();
    p.x = x;
    transform.SetPosition(p);
}

void Extensions::SetPositionY(engine::Transform& transform, float y) {
    Vector3 p = transform.position();
    p.y = y;
    transform.SetPosition(p);
}

void Extensions::SetPositionZ(engine::Transform& transform, float z) {
    Vector3 p = transform.position();
    p.z = z;
    transform.SetPosition(p);
}

// Works on the local scale, so a parent's scale still applies on top.
void Extensions::SetScaleY(engine::Transform& transform, float y) {
    Vector3 s = transform.localScale();
    s.y = y;
    transform.SetLocalScale(s);
}

}  // namespace Infrastructure
