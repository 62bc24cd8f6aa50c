/*
 * Slows an ordinary character that crosses the strip and lets the spikes loose when an
 * invulnerable one enters. The first entry by an owner with a PlayerScaler only stores its scaler,
 * movement and default speed. Later entries act on the stored scaler's status, and an exit gives
 * the stored speed back after a marked crossing.
 */
#include "game/level/obstacles/spikes/Spikes.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/contacts/ContactOwner.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Spikes::Spikes)

namespace Obstacles::Spikes {

void Spikes::Reflect(engine::Reflector& r) {
    r.Field("_deceleration", _deceleration);
    r.Field("_spikes", _spikes);
    r.Field("_statusTriggers", _statusTriggers);
}

Player::PlayerScaler* Spikes::ScalerOf(engine::Collider& other) {
    return Player::ContactOwner(other).GetComponent<Player::PlayerScaler>();
}

void Spikes::OnTriggerEnter(engine::Collider& other) {
    Player::PlayerScaler* scaler = ScalerOf(other);
    if (!scaler) return;
    if (!_scaler) {
        _scaler = engine::Ref<Player::PlayerScaler>(scaler);
        _playerMove = engine::Ref<Player::PlayerMovement>(
            scaler->gameObject().GetComponent<Player::PlayerMovement>());
        if (auto* move = _playerMove.Get()) _defaultPlayerSpeed = move->GetDefaultSpeed();
        return;
    }
    const Player::PlayerStatus status = _scaler->Status();
    if (status == Player::PlayerStatus::Ordinary && !_isTriggered) {
        // Marks the crossing so that further entries don't slow again; a default speed of 6 with
        // _deceleration 2 becomes 3.
        _isTriggered = true;
        // A zero divisor would stop the character dead; authored data says how much to slow.
        if (auto* move = _playerMove.Get(); move && _deceleration > 0.0f)
            move->ChangeSpeed(_defaultPlayerSpeed / _deceleration);
    } else if (status == Player::PlayerStatus::Invulnerable) {
        // Raised before the volumes go off, so an exit reported by that switch finds it set and
        // leaves the speed alone.
        _isKnockedApart = true;
        for (auto& trigger : _statusTriggers)
            if (auto* volume = trigger.Get()) volume->SetEnabled(false);
        for (auto& spike : _spikes)
            if (auto* s = spike.Get()) s->MakePhysical();
    }
}

void Spikes::OnTriggerExit(engine::Collider& other) {
    if (!ScalerOf(other)) return;
    auto* move = _playerMove.Get();
    if (!move || !_isTriggered || _isKnockedApart) return;
    _isTriggered = false;
    move->ChangeSpeed(_defaultPlayerSpeed);
}

}  // namespace Obstacles::Spikes
