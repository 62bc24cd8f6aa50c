#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Obstacles::Cannon {

// A burst of stars where a cannonball or a glove lands on a character, so that a hit reads
// even though the character is thrown out of view at once.
class ImpactBurst : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnCollided(const engine::Collision& collision);

    engine::Ref<Player::TriggerObserver> _triggerObserver;
    engine::Ref<engine::ParticleSystem> _burst;
};

}  // namespace Obstacles::Cannon
