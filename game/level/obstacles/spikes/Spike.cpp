#include "game/level/obstacles/spikes/Spike.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Spikes::Spike)

namespace Obstacles::Spikes {

void Spike::Reflect(engine::Reflector& r) {
    r.Field("_collider", _collider);
    r.Field("_rigidbody", _rigidbody);
}

void Spike::TriggerOn() {
    if (auto* collider = _collider.Get()) collider->SetIsTrigger(true);
}

void Spike::MakePhysical() {
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
    if (auto* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        // Resting spikes may leave their body switched off: they have no shape to give it.
        body->SetEnabled(true);
    }
}

}  // namespace Obstacles::Spikes
