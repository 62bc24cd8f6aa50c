#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/IDisappearingObject.h"

namespace Obstacles::Spikes {

// One loose spike of a spike strip: kinematic until the strip is knocked apart.
class Spike : public engine::Component, public IDisappearingObject {
public:
    // Turns its collision shape into a trigger volume.
    void TriggerOn();
    // Switches its collision shape on and lets its body fall and tumble.
    void MakePhysical();

    engine::Collider* Collider() const { return _collider.Get(); }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace Obstacles::Spikes
