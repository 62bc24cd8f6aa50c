#include "game/level/obstacles/plonko/PlonkoAnimation.h"

#include "engine/core/Debug.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/DOTween.h"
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
    _headAnimation = engine::DOTween::Sequence(engine());
    _headAnimation.Append(engine::DOLocalMoveY(head->transform(), HeadTopY, HalfCycleSeconds))
        .Join(engine::DOScale(head->transform(), HeadTopScale, HalfCycleSeconds));
    _headAnimation.SetLoops(-1, engine::LoopType::Yoyo).SetLink(gameObject());
}

void PlonkoAnimation::StopAnimation() {
    _headAnimation.Kill(false);
}

}  // namespace Obstacles::PlonkoObstacles
