#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Obstacles::Water {

// Throws up spray where a character drops into the water, so a fall off a beam ends with a
// splash rather than the runner vanishing through the surface.
class WaterSplash : public engine::Component {
public:
    static constexpr int SprayCount = 50;

    int Splashes() const { return _splashes; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void TriggerEnter(engine::Collider& other);

    engine::Ref<Player::TriggerObserver> _triggerObserver;
    engine::Ref<engine::ParticleSystem> _spray;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<Player::TriggerObserver> _subscribed;
    int _splashes = 0;
};

}  // namespace Obstacles::Water
