#include "game/level/obstacles/cannon/Cannon.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/sounds/SoundManager.h"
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
    direction = length > 0.00001f ? direction / length : engine::Vector3{0, 0, 0};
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
    if (_speedFire <= 0.0f) {
        engine::Debug::LogWarning(
            "Cannon on {}: field _speedFire is {}, expected more than 0; "
            "it stays silent",
            transform().Path(), _speedFire);
        return;
    }
    _cannon = StartCoroutine(QueueShotsCo());
}

void Cannon::OnDestroy() {
    StopCoroutine(_cannon);
    Unsubscribe();
}

engine::Routine Cannon::QueueShotsCo() {
    while (true) {
        FireCore();
        co_await engine::Seconds{_timeBetweenShots};
    }
}

void Cannon::FireCore() {
    CannonPool* pool = _cannonPool.Get();
    CannonCore* core = pool ? pool->GetCore() : nullptr;
    if (!core) return;
    // A copy the pool has just made is watched like the authored cores: a ball is a ball,
    // however many are in the air.
    Watch(*core);
    const engine::Vector3 target = pool->GetFirePosition(*core, _fireDistance);
    core->FireCore(target, _fireDistance / _speedFire);
    if (auto* smoke = _muzzleSmoke.Get()) {
        smoke->Stop();
        smoke->Play();
    }
}

void Cannon::Watch(CannonCore& core) {
    if (_silenced) return;
    const engine::Ref<CannonCore> ref(&core);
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

void Cannon::KnockDownCharacter(Player::PlayerMovement* playerMovement, CannonCore* core) {
    if (Sounds::SoundManager* sounds = Sounds::SoundManager::Instance)
        sounds->PlayEffect(Sounds::SoundName::Hit);
    StopCoroutine(_cannon);
    _silenced = true;
    Unsubscribe();
    playerMovement->StopMove();
    ThrowOff(*playerMovement, core->transform());
}

void Cannon::ThrowOff(Player::PlayerMovement& movement, const engine::Transform& source) {
    movement.UnfreezeRestrictions();
    movement.AddForce(GetDirection(source, movement.transform()), KnockForce);
    Beam::Beam::CharacterFellInvoke();
}

}  // namespace Obstacles::Cannon
