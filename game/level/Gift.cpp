/*
 * Bobs the present until something owned by a PlayerScaler touches it. The touch ends the endless
 * tween, shrinks and destroys the present, and starts the effect, which lives on separately.
 */
#include "game/level/Gift.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Level::Gift)

namespace Level {

void Gift::Reflect(engine::Reflector& r) {
    r.Field("_effect", _effect);
}

void Gift::Start() {
    _giftWeen = engine::LocalMoveY(transform(), transform().position().y - BobDepth, BobSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void Gift::OnTriggerEnter(engine::Collider& other) {
    if (!Player::ContactOwner(other).GetComponent<Player::PlayerScaler>()) return;
    HideGift();
    ActivateEffect();
}

void Gift::HideGift() {
    // The bobbing loops without end, so it has to be stopped explicitly.
    _giftWeen.Kill();
    engine::ScaleTo(transform(), 0.0f, HideSeconds).SetLink(gameObject()).OnComplete([this] {
        engine().Destroy(gameObject());
    });
}

void Gift::ActivateEffect() {
    engine::GameObject* effect = _effect.Get();
    if (!effect) return;
    effect->SetActive(true);
    // An effect left under the present would shrink and be destroyed with it, so it is detached
    // and given its own timed removal.
    effect->transform().SetParent(nullptr, true);
    engine().Destroy(*effect, EffectLifetime);
}

}  // namespace Level
