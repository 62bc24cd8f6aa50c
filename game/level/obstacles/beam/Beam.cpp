/*
 * Makes a character that is too big for the beam fall after a delay. Contact caches the
 * character's scaler and movement, and while it lasts the size starts or cancels a countdown. When
 * the countdown ends, the character is stopped, the fall event is raised, and a little later the
 * beam stops carrying it. Leaving the beam cancels the countdown and clears the cache.
 */
#include "game/level/obstacles/beam/Beam.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/flow/Extensions.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Beam::Beam)

namespace Obstacles::Beam {

void Beam::Reflect(engine::Reflector& r) {
    r.Field("_minScale", _minScale);
    r.Field("_timeToFall", _timeToFall);
}

void Beam::OnValidate() {
    // A negative wait would drop the character the moment it grows; no wait is the least.
    if (_timeToFall >= 0.0f) return;
    engine::Debug::LogWarning("Beam on {}: _timeToFall {} is negative; using 0",
                              gameObject().transform().Path(), _timeToFall);
    _timeToFall = 0.0f;
}

void Beam::OnCollisionEnter(const engine::Collision& collision) {
    CachePlayerComponents(collision.gameObject());
}

void Beam::OnCollisionStay(const engine::Collision&) {
    Player::IScaler* scaler = Scaler();
    if (!scaler) return;
    const float size = scaler->GetScale();
    Player::IPlayerMove* move = Move();
    // Both comparisons are strict, so a size equal to the limit changes nothing. With a limit of
    // 2, a size of 2.1 starts the countdown, 2.0 lets it run on and 1.9 cancels it.
    if (!_isTimerRun && size > _minScale) {
        if (move) move->StopBalance();
        StartFallTimer();
    } else if (_isTimerRun && size < _minScale) {
        if (move) move->MoveForward();
        StopFallTimer();
    }
}

void Beam::OnCollisionExit(const engine::Collision& collision) {
    // Other objects leaving the beam must not cancel the character's countdown.
    if (!collision.gameObject().GetComponent<Player::IPlayerMove>()) return;
    StopFallTimer();
    ResetPlayerComponents();
}

void Beam::CachePlayerComponents(engine::GameObject& player) {
    if (auto* scaler = player.GetComponent<Player::IScaler>()) {
        _playerScaler = scaler;
        // The owning component is kept beside the interface pointer, and the two are set and
        // cleared together.
        _scalerOwner = dynamic_cast<engine::Component*>(scaler);
    }
    if (auto* move = player.GetComponent<Player::IPlayerMove>()) {
        _playerMove = move;
        _moveOwner = dynamic_cast<engine::Component*>(move);
    }
}

void Beam::StartFallTimer() {
    _isTimerRun = true;
    if (_fallTimer.IsValid()) StopCoroutine(_fallTimer);
    _fallTimer = StartCoroutine(StartFallTimerCo());
}

void Beam::StopFallTimer() {
    // Clearing the flag lets OnCollisionStay begin a fresh countdown with the full wait.
    _isTimerRun = false;
    if (_fallTimer.IsValid()) StopCoroutine(_fallTimer);
}

void Beam::ResetPlayerComponents() {
    if (!_playerScaler) return;
    _playerScaler = nullptr;
    _scalerOwner.Reset();
    _playerMove = nullptr;
    _moveOwner.Reset();
}

engine::Routine Beam::StartFallTimerCo() {
    co_await engine::Seconds{_timeToFall};
    if (Player::IPlayerMove* move = Move()) move->Stop();
    CharacterFellInvoke();
    // Runs as a coroutine of its own, so the StopFallTimer call made when contact ends does not
    // cancel the drop.
    StartCoroutine(Infrastructure::Extensions::WaitDo(DropDelay, [this] { DropCharacter(); }));
}

void Beam::DropCharacter() {
    // Without its collider the beam no longer holds the character up. Only this component is then
    // destroyed, not the object it sits on.
    if (auto* shape = GetComponent<engine::Collider>()) shape->SetEnabled(false);
    engine().Destroy(*this);
}

}  // namespace Obstacles::Beam
