#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/level/obstacles/spikes/Spike.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"

namespace Obstacles::Spikes {

// A strip of spikes that slows an ordinary character while it crosses, and that an
// invulnerable character knocks apart. Its trigger volumes sit on its own object; the
// first entry only meets the character, so the authored layout puts an entry volume ahead
// of the strip.
class Spikes : public engine::Component {
public:
    bool IsTriggered() const { return _isTriggered; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    static Player::PlayerScaler* ScalerOf(engine::Collider& other);

    float _deceleration = 2.0f;
    std::vector<engine::Ref<Spike>> _spikes;
    std::vector<engine::Ref<engine::Collider>> _statusTriggers;
    engine::Ref<Player::PlayerScaler> _scaler;
    engine::Ref<Player::PlayerMovement> _playerMove;
    float _defaultPlayerSpeed = 0.0f;
    bool _isTriggered = false;
    // Switching the volumes off reports the character leaving them; that is no crossing.
    bool _isKnockedApart = false;
};

}  // namespace Obstacles::Spikes
