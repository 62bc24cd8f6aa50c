/*
 * Hands `_timeBoost` to the scaler of the character that enters, asks the HUD for its tutorial and
 * switches the pick-up's object off.
 */
#include "game/player/boosters/InvincibilityBooster.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/ui/hud/Hud.h"

ENGINE_REGISTER_COMPONENT(Boosters::InvincibilityBooster)

namespace Boosters {

void InvincibilityBooster::Reflect(engine::Reflector& r) {
    r.Field("_timeBoost", _timeBoost);
}

void InvincibilityBooster::Constructor(::Hud* hud) {
    _hud = engine::Ref<::Hud>(hud);
}

void InvincibilityBooster::OnTriggerEnter(engine::Collider& other) {
    auto* scaler = Player::ContactOwner(other).GetComponent<Player::PlayerScaler>();
    // A body without a scaler leaves the pick-up there for the next one.
    if (!scaler) return;
    scaler->TurnOnIndestructibleMode(_timeBoost);
    // The boost has already been given, so it does not depend on a HUD.
    if (::Hud* hud = _hud.Get()) hud->ShowTutorial();
    HideBooster();
}

void InvincibilityBooster::HideBooster() {
    gameObject().SetActive(false);
}

}  // namespace Boosters
