#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/obstacles/cannon/CannonPool.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace Player {
class PlayerMovement;
}

namespace Obstacles::Cannon {

// Fires a cannonball across the road at a steady rhythm, the first one at once. A ball
// that touches a character knocks it off the road, whichever character it is, and the
// cannon falls silent for good.
//
// A ball flies on for ten seconds after it has crossed the road. Once it has left every
// runner behind on its way out and is out of the camera's view, it goes back to the pool at
// once: flying away from the road and the view, it would never be seen or meet anyone again.
class Cannon : public engine::Component {
public:
    static constexpr float _fireDistance = 100.0f;
    static constexpr float KnockForce = 200.0f;
    // Past every runner by this much (m, along its flight) and outside the view by
    // OutsideView (m beyond the side of a square view, wider than the portrait screen);
    // balls in flight are looked at every RecallEverySeconds.
    static constexpr float RecallPastRunners = 2.5f;
    static constexpr float OutsideView = 2.0f;
    static constexpr float RecallEverySeconds = 0.1f;

    // Whether a point is outside the camera's view by more than OutsideView, taking the view
    // as square (as wide as it is tall) or behind the camera by more than that.
    static bool OutOfView(const engine::Camera& camera, const engine::Vector3& position);
    float SpeedFire() const { return _speedFire; }
    float TimeBetweenShots() const { return _timeBetweenShots; }
    bool IsFiring() const { return _cannon.IsRunning(); }

    // Which way a character is thrown by a hit from `source`: along its right axis, away
    // from the side of the road the source is on (a source on the positive-x side throws
    // it towards negative x).
    static engine::Vector3 GetDirection(const engine::Transform& source,
                                        const engine::Transform& character);
    // The end of a hit by a cannonball or a glove from `source`: frees the character's locks,
    // throws it off the road that way with KnockForce and reports the fall.
    static void ThrowOff(Player::PlayerMovement& movement, const engine::Transform& source);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine QueueShotsCo();
    void FireCore();
    void Watch(CannonCore& core);
    void KnockDownCharacter(Player::PlayerMovement* playerMovement, CannonCore* core);
    void Unsubscribe();
    void RecallGoneBalls(const engine::Camera& camera);

    engine::Ref<CannonPool> _cannonPool;
    float _speedFire = 0.5f;
    float _timeBetweenShots = 1.0f;
    // The puff at the muzzle, played with each shot, so it goes quiet with the cannon.
    engine::Ref<engine::ParticleSystem> _muzzleSmoke;
    engine::RoutineHandle _cannon;
    std::vector<engine::Ref<CannonCore>> _watched;
    bool _silenced = false;
    std::vector<engine::Ref<engine::Transform>> _runners;
    float _sinceRecall = 0.0f;
};

}  // namespace Obstacles::Cannon
