#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/input/ControlRef.h"

namespace Player {

class CharacterView;
class PlayerMovement;
class PlayerScaler;

// The character's particle effects: stars while invincible, and running dust whose pace
// follows the size control (a small character kicks up fast dust, a large one slow dust).
class VfxPlayerControl : public engine::Component {
public:
    static float EaseOutExpo(float x);
    // The dust's simulation speed for a control value.
    float DustSpeedFor(float value) const;

    void Constructor(GameInput::IControl* control);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ChangeSpeedDust(float value);
    void ShowDust(bool show);
    void ActivateStars();
    void DeactivateStars();

    engine::Ref<PlayerScaler> _playerScaler;
    engine::Ref<CharacterView> _characterView;
    engine::Ref<engine::GameObject> _stars;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Ref<engine::ParticleSystem> _dust;
    float _minValue = 0.5f;
    float _maxValue = 2.0f;
    GameInput::ControlRef _control;
};

}  // namespace Player
