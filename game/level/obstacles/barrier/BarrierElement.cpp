/*
 * Holds a block in place until an invulnerable character hits it, then hands it to the physics and
 * schedules its removal. Each collision first looks for a scaler to remember and then reads its
 * status, so the order of the two checks matters.
 */
#include "game/level/obstacles/barrier/BarrierElement.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collision.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Barrier::BarrierElement)

namespace Obstacles::Barrier {

void BarrierElement::Reflect(engine::Reflector& r) {
    r.Field("_rigidbody", _rigidbody);
}

void BarrierElement::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"SetComponents", "store this element's own Rigidbody in _rigidbody",
                        [this](const std::vector<std::string>&) {
                            // Tested first, so a missing body returns a message and leaves
                            // _rigidbody as it was.
                            if (!GetComponent<engine::Rigidbody>())
                                return std::string("the element's object has no Rigidbody");
                            SetComponents();
                            return std::string();
                        }});
}

void BarrierElement::SetComponents() {
    _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void BarrierElement::OnCollisionEnter(const engine::Collision& collision) {
    // Once the block is loose, further hits must not schedule its destruction again.
    if (_isPhysical) return;
    CheckScalerComponent(collision);
    CheckPlayerStatus();
}

void BarrierElement::CheckScalerComponent(const engine::Collision& other) {
    if (_scalerOwner) return;
    auto* found = other.gameObject().GetComponent<Player::IScaler>();
    if (!found) return;
    _scaler = found;
    // _scaler is a bare interface pointer that cannot tell whether its object still exists, so a
    // Ref to the same component is kept and tested before each use.
    _scalerOwner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
}

void BarrierElement::CheckPlayerStatus() {
    if (!_scalerOwner || !_scaler) return;
    if (_scaler->Status() == Player::PlayerStatus::Invulnerable) MakePhysical();
}

void BarrierElement::MakePhysical() {
    // A kinematic body does not react to forces, so this is what lets the block be knocked away.
    if (auto* body = _rigidbody.Get()) body->SetIsKinematic(false);
    _isPhysical = true;
    engine().Destroy(gameObject(), DestroyDelay);
}

}  // namespace Obstacles::Barrier
