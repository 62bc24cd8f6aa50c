/*
 * Runs a cannon's firing loop and reacts to its hits. Awake subscribes to the pool's existing
 * balls, and Start launches the coroutine that takes a ball from the pool for each shot and sends
 * it off. Meanwhile Update regularly calls back balls that have passed the runners and left the
 * view. The first hit on a character stops the loop, drops all subscriptions and throws that
 * character off the road.
 */
#include "game/level/obstacles/cannon/Cannon.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/level/obstacles/ViewPlacement.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::Cannon)

namespace Obstacles::Cannon {

void Cannon::Reflect(engine::Reflector& r) {
    r.Field("_cannonPool", _cannonPool);
    r.Field("_speedFire", _speedFire);
    r.Field("_timeBetweenShots", _timeBetweenShots);
    r.Field("_muzzleSmoke", _muzzleSmoke);
}

engine::Vector3 Cannon::GetDirection(const engine::Transform& source,
                                     const engine::Transform& character) {
    engine::Vector3 direction = character.right();
    const float length = glm::length(direction);
    // A right axis of almost no length gives a zero direction instead of a division by zero.
    direction = length > 0.00001f ? direction / length : engine::Vector3{0, 0, 0};
    // A source at x 3 flips the direction; one at x -3, or exactly 0, leaves it along the
    // character's right axis.
    if (source.position().x > 0.0f) direction = -direction;
    return direction;
}

void Cannon::Awake() {
    CannonPool* pool = _cannonPool.Get();
    if (!pool) {
        engine::Debug::LogWarning(
            "Cannon on {}: field _cannonPool names no CannonPool; it stays silent",
            transform().Path());
        return;
    }
    for (const auto& ref : pool->CannonCores())
        if (CannonCore* core = ref.Get()) Watch(*core);
}

void Cannon::Start() {
    if (!_cannonPool) return;
    // The speed is the divisor for the flight time in FireCore, so zero or less cannot be used.
    if (_speedFire <= 0.0f) {
        engine::Debug::LogWarning(
            "Cannon on {}: field _speedFire is {}, expected more than 0; "
            "it stays silent",
            transform().Path(), _speedFire);
        return;
    }
    _cannon = StartCoroutine(QueueShotsCo());
    _runners = LevelRunners(engine());
}

bool Cannon::OutOfView(const engine::Camera& camera, const engine::Vector3& position) {
    const ViewPlacement placed = PlaceInView(camera, position);
    return placed.ahead < -OutsideView || placed.beyondEdge > OutsideView;
}

void Cannon::Update() {
    _sinceRecall += engine().time().deltaTime;
    if (_sinceRecall < RecallEverySeconds) return;
    // Reset even when there is no main camera; balls are then not recalled and fly to their normal
    // end.
    _sinceRecall = 0.0f;
    if (const engine::Camera* camera = engine::Camera::Main(engine())) RecallGoneBalls(*camera);
}

// Measures each ball's progress along its own level line of flight from the muzzle, so it works
// whichever way the cannon faces.
void Cannon::RecallGoneBalls(const engine::Camera& camera) {
    CannonPool* pool = _cannonPool.Get();
    const engine::Transform* muzzle = pool ? pool->CorePosition() : nullptr;
    if (!muzzle) return;
    const engine::Vector3 from = muzzle->position();
    for (const auto& ref : pool->CannonCores()) {
        CannonCore* core = ref.Get();
        // A loose ball has hit a character and is left where the physics takes it.
        if (!core || !core->IsFlying() || core->IsLoose()) continue;
        const engine::Vector3 at = core->transform().position();
        engine::Vector3 way = at - from;
        way.y = 0.0f;
        const float flown = glm::length(way);
        // A ball still at the muzzle has no direction to normalise yet.
        if (flown < 1e-3f) continue;
        way /= flown;
        // For a ball flying towards +x with a runner at x 1, the ball at x 3 is 2 m past and
        // stays, while at x 4 it is 3 m past and may go. One runner not yet passed is enough to
        // keep it.
        bool past = true;
        for (const auto& runner : _runners)
            if (const engine::Transform* t = runner.Get();
                t && glm::dot(at - t->position(), way) < RecallPastRunners)
                past = false;
        if (past && OutOfView(camera, at)) core->Recall();
    }
}

void Cannon::OnDestroy() {
    StopCoroutine(_cannon);
    Unsubscribe();
}

// Has no exit of its own; it runs until KnockDownCharacter or OnDestroy stops the coroutine.
engine::Routine Cannon::QueueShotsCo() {
    while (true) {
        FireCore();
        co_await engine::Seconds{_timeBetweenShots};
    }
}

void Cannon::FireCore() {
    CannonPool* pool = _cannonPool.Get();
    CannonCore* core = pool ? pool->GetCore() : nullptr;
    // With no ball to fire this shot is skipped, but the rhythm goes on.
    if (!core) return;
    // A copy the pool has just made is watched like the authored cores: a ball is a ball,
    // however many are in the air.
    Watch(*core);
    const engine::Vector3 target = pool->GetFirePosition(*core, _fireDistance);
    // Distance over speed gives the flight time: 100 at a speed of 20 takes 5 seconds.
    core->FireCore(target, _fireDistance / _speedFire);
    if (auto* smoke = _muzzleSmoke.Get()) {
        smoke->Stop();
        smoke->Play();
    }
}

void Cannon::Watch(CannonCore& core) {
    if (_silenced) return;
    const engine::Ref<CannonCore> ref(&core);
    // Balls come back from the pool and are fired again; without this check one would be
    // subscribed twice and a single hit would be handled twice.
    if (std::find(_watched.begin(), _watched.end(), ref) != _watched.end()) return;
    core.CoreCollidedWithCharacter.Subscribe(this, &Cannon::KnockDownCharacter);
    _watched.push_back(ref);
}

void Cannon::Unsubscribe() {
    for (const auto& ref : _watched)
        if (CannonCore* core = ref.Get())
            core->CoreCollidedWithCharacter.Unsubscribe(this, &Cannon::KnockDownCharacter);
    _watched.clear();
}

// Unsubscribing from every watched ball means that others still in the air can no longer knock
// anyone down through this cannon. The silenced flag is set first and keeps Watch from subscribing
// again.
void Cannon::KnockDownCharacter(Player::PlayerMovement* playerMovement, CannonCore* core) {
    if (Sounds::SoundManager* sounds = Sounds::SoundManager::Instance)
        sounds->PlayEffect(Sounds::SoundName::Hit);
    StopCoroutine(_cannon);
    _silenced = true;
    Unsubscribe();
    playerMovement->StopMove();
    ThrowOff(*playerMovement, core->transform());
}

// The locks come off before the push so that they cannot hold the character against it, and the
// fall is reported last, when the throw is already under way.
void Cannon::ThrowOff(Player::PlayerMovement& movement, const engine::Transform& source) {
    movement.UnfreezeRestrictions();
    movement.AddForce(GetDirection(source, movement.transform()), KnockForce);
    Beam::Beam::CharacterFellInvoke();
}

}  // namespace Obstacles::Cannon
