/*
 * Runs a repeating punch until the glove first touches something, then settles what the hit does.
 * Awake attaches the collision handler and Start launches the punch coroutine, so a glove without
 * an animator still reacts to contact. The first contact detaches the handler, stops the coroutine
 * and turns off the glove's collider before it checks who was hit. A player is then stopped and
 * either loses to the boss or is thrown off.
 */
#include "game/level/obstacles/glove/BoxingGloves.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/cannon/Cannon.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Obstacles::BoxingGloves::BoxingGloves)

namespace Obstacles::BoxingGloves {

void BoxingGloves::Reflect(engine::Reflector& r) {
    r.Field("_animator", _animator);
    r.Field("_glover", _glover);
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("_speedHit", _speedHit);
    r.Field("_timeBetweenHit", _timeBetweenHit);
    r.Field("_isBossLevel", _isBossLevel);
}

void BoxingGloves::Awake() {
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Subscribe(this, &BoxingGloves::MakeHit);
    else
        engine::Debug::LogWarning(
            "BoxingGloves on {}: field _triggerObserver names no TriggerObserver; the glove "
            "hits nobody",
            transform().Path());
}

void BoxingGloves::Start() {
    if (!_animator) {
        engine::Debug::LogWarning(
            "BoxingGloves on {}: field _animator names no Animator; the "
            "glove does not punch",
            transform().Path());
        return;
    }
    _punching = StartCoroutine(SeriesPunchesCo());
    // Changes only the playback speed of the swing; the pause between punches comes from
    // _timeBetweenHit alone.
    _animator->SetSpeed(_speedHit);
}

void BoxingGloves::OnDestroy() {
    // The handle may never have been started, as Start returns early without an animator.
    StopHits();
    Unsubscribe();
}

// The collider is looked up on the observer's object, as that is the body whose collisions are
// reported, not necessarily this one.
engine::Collider* BoxingGloves::GloveCollider() const {
    const Player::TriggerObserver* observer = _triggerObserver.Get();
    return observer ? observer->gameObject().GetComponent<engine::Collider>() : nullptr;
}

void BoxingGloves::StopHits() {
    StopCoroutine(_punching);
}

void BoxingGloves::Unsubscribe() {
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Unsubscribe(this, &BoxingGloves::MakeHit);
}

// Triggers before it waits, so with the default 2 seconds the punches fall at about 0, 2 and 4
// seconds. The animator is looked up on every round, and a round without one just waits.
engine::Routine BoxingGloves::SeriesPunchesCo() {
    while (true) {
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(Hit);
        co_await engine::Seconds{_timeBetweenHit};
    }
}

void BoxingGloves::MakeHit(const engine::Collision& other) {
    // Done before any check of the other body, so a single contact spends the glove even if it was
    // not a player. Later contacts can then not repeat the sound, the throw or the boss's win.
    Unsubscribe();
    StopHits();
    // A spent glove still finishes its swing; without its body it swings through instead of
    // shoving whoever it touched down the road (a punched character is thrown, or merely
    // stopped on a boss level, by the rules below, not by the swing).
    if (engine::Collider* body = GloveCollider()) body->SetEnabled(false);
    engine::GameObject& body = other.gameObject();
    auto* movement = body.GetComponent<Player::PlayerMovement>();
    auto* scaler = body.GetComponent<Player::PlayerScaler>();
    // A boss or another body with the same components ends here: the glove is spent, but nothing
    // happens to what it hit.
    if (!movement || !scaler || scaler->TypeCharacter() != Player::TypeCharacter::Player) return;
    if (Sounds::SoundManager* sounds = Sounds::SoundManager::Instance)
        sounds->PlayEffect(Sounds::SoundName::Hit);
    // Movement stops in both outcomes; on a boss level this is all that happens to the character
    // itself.
    movement->StopMove();
    if (_isBossLevel) {
        Level::Finish::FinishHasBeenCrossedInvoke(Player::TypeCharacter::Boss);
        return;
    }
    // The throw is given the glove's transform as its source, or this object's own when none is
    // set.
    Cannon::Cannon::ThrowOff(*movement, _glover ? *_glover.Get() : transform());
}

}  // namespace Obstacles::BoxingGloves
