#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Obstacles::BoxingGloves {

// A boxing glove on a column at the road's side that punches across the road at a steady
// rhythm, the first punch at once. The first body it touches ends its punching for good;
// if that is the player's character, it is knocked off the road, or, on a boss level, the
// boss is declared the winner of the race.
class BoxingGloves : public engine::Component {
public:
    static inline const int Hit = engine::Animator::StringToHash("Hit");

    float SpeedHit() const { return _speedHit; }
    float TimeBetweenHit() const { return _timeBetweenHit; }
    bool IsBossLevel() const { return _isBossLevel; }
    // As a level's author sets it: before the glove's first contact.
    void SetIsBossLevel(bool isBossLevel) { _isBossLevel = isBossLevel; }
    bool IsPunching() const { return _punching.IsRunning(); }

    void StopHits();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine SeriesPunchesCo();
    void MakeHit(const engine::Collision& other);
    void Unsubscribe();
    engine::Collider* GloveCollider() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _glover;
    engine::Ref<Player::TriggerObserver> _triggerObserver;
    float _speedHit = 1.0f;
    float _timeBetweenHit = 2.0f;
    bool _isBossLevel = false;
    engine::RoutineHandle _punching;
};

}  // namespace Obstacles::BoxingGloves
