#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Player {

// Re-raises the contacts of its own object as events, so that an obstacle component on one
// object can listen to a volume on another (a fan's stream, a cannon's core, a module's
// entry).
class TriggerObserver : public engine::Component {
public:
    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerExit;
    engine::Event<engine::Collider&> TriggerStay;
    engine::Event<const engine::Collision&> CollisionEnter;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Player
