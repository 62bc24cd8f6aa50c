/*
 * Makes a figure's head bob by moving and scaling it together in an endless back-and-forth loop.
 * The loop starts in Awake and runs until StopAnimation kills it or the linked object goes away.
 */
#include "game/level/obstacles/plonko/PlonkoAnimation.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(Obstacles::PlonkoObstacles::PlonkoAnimation)

namespace Obstacles::PlonkoObstacles {

void PlonkoAnimation::Reflect(engine::Reflector& r) {
    r.Field("_head", _head);
}

void PlonkoAnimation::Awake() {
    StartAnimation();
}

void PlonkoAnimation::StartAnimation() {
    engine::GameObject* head = _head.Get();
    if (!head) {
        engine::Debug::LogWarning(
            "PlonkoAnimation on {}: field _head names no object; "
            "the head stays still",
            gameObject().transform().Path());
        return;
    }
    _headAnimation = engine::Tweens::Sequence(engine());
    _headAnimation.Append(engine::LocalMoveY(head->transform(), HeadTopY, HalfCycleSeconds))
        .Join(engine::ScaleTo(head->transform(), HeadTopScale, HalfCycleSeconds));
    // Yoyo plays every second loop backwards, so a full bob lasts two half cycles and returns the
    // head without a jump. -1 means no end, hence the link to this object's lifetime.
    _headAnimation.SetLoops(-1, engine::LoopType::Yoyo).SetLink(gameObject());
}

void PlonkoAnimation::StopAnimation() {
    _headAnimation.Kill(false);
}

}  // namespace Obstacles::PlonkoObstacles
