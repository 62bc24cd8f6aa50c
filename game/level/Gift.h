#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace Level {

// A present on the road: it bobs up and down until a character touches it, then shrinks
// away and bursts into its effect, which plays on after the present is gone.
class Gift : public engine::Component {
public:
    static constexpr float BobDepth = 1.0f;
    static constexpr float BobSeconds = 1.0f;
    static constexpr float HideSeconds = 0.2f;
    // The burst is cleared away once it has surely finished playing.
    static constexpr float EffectLifetime = 3.0f;

    bool IsBobbing() const { return _giftWeen.IsActive(); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void HideGift();
    void ActivateEffect();

    engine::Ref<engine::GameObject> _effect;
    engine::Tween _giftWeen;
};

}  // namespace Level
