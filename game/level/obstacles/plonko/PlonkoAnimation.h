#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Obstacles::PlonkoObstacles {

// Bobs the brick figure's head up and down, shrinking it on the way up, for as long as the
// figure stands.
class PlonkoAnimation : public engine::Component {
public:
    static constexpr float HeadTopY = 1.5f;
    static constexpr float HeadTopScale = 0.66f;
    static constexpr float HalfCycleSeconds = 2.0f;

    // Kills the head's sequence where it stands, without completing it.
    void StopAnimation();
    bool IsAnimating() const { return _headAnimation.IsActive(); }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void StartAnimation();

    engine::Ref<engine::GameObject> _head;
    engine::Sequence _headAnimation;
};

}  // namespace Obstacles::PlonkoObstacles
