#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Player {
class PlayerMovement;
}

namespace Obstacles::Cannon {

// A cannonball. It waits inactive in its cannon's pool, flies a straight line spinning,
// and goes back to the pool (inactive) at the end of its flight. A character in its way
// turns it into a loose physical ball, which the pool no longer hands out.
class CannonCore : public engine::Component {
public:
    static constexpr float SpinDegrees = 359.0f;
    static constexpr float SpinSeconds = 1.0f;
    static inline const engine::Vector3 LooseTorque{50, 0, 0};

    engine::Event<Player::PlayerMovement*, CannonCore*> CoreCollidedWithCharacter;

    Player::TriggerObserver* GetTriggerObserver() const { return _triggerObserver.Get(); }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }

    void FireCore(engine::Vector3 position, float moveTime);
    void StopFlight();
    // Ends the flight now as its end does: the ball goes back to the pool.
    void Recall();
    bool IsFlying() const { return _flight.IsRunning(); }
    bool IsLoose() const;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnCollided(const engine::Collision& collision);
    void MakePhysical();

    engine::Ref<Player::TriggerObserver> _triggerObserver;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::RoutineHandle _flight;
    engine::Tween _rotateAnimation;
};

}  // namespace Obstacles::Cannon
