#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/contacts/TriggerObserver.h"
#include "game/player/movement/PlayerMovement.h"

namespace Obstacles {

// An upward wind over the road: it lifts a small character while it crosses the wind
// volume, the less the larger it is, and not at all at full size. It acts on one pass and
// is inert afterwards.
class Fan : public engine::Component {
public:
    bool IsInert() const { return _isInert; }
    float Force() const { return _force; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    static Player::PlayerMovement* MovementOf(engine::Collider& other);
    void Unsubscribe();
    void TriggerEnter(engine::Collider& other);
    void TriggerStay(engine::Collider& other);
    void TriggerExit(engine::Collider& other);

    engine::Ref<Player::TriggerObserver> _triggerObserver;
    float _force = 2.0f;
    engine::Ref<Player::PlayerMovement> _playerMovement;
    bool _isInert = false;
};

}  // namespace Obstacles
