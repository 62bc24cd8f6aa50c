#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/IDisappearingObject.h"
#include "game/player/scaler/IScaler.h"

namespace Obstacles::Barrier {

// A solid block on the road. Only an invulnerable character knocks it away; any other
// character, whatever its size, is simply held up by it.
class BarrierElement : public engine::Component, public IDisappearingObject {
public:
    static constexpr float DestroyDelay = 10.0f;

    // Authoring: stores the element's own rigid body in _rigidbody.
    void SetComponents();
    bool IsPhysical() const { return _isPhysical; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void CheckScalerComponent(const engine::Collision& other);
    void CheckPlayerStatus();
    void MakePhysical();

    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _isPhysical = false;
    engine::Ref<engine::Component> _scalerOwner;
    Player::IScaler* _scaler = nullptr;
};

}  // namespace Obstacles::Barrier
