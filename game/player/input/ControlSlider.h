#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Slider.h"
#include "game/player/TypeCharacter.h"
#include "game/player/input/IControl.h"

class Hud;
namespace Level {
class Finish;
}

namespace GameInput {

// The size slider: the player's one control. Its static event announces the first move of a
// level, which starts the run. It sits on the slider widget's object, so it hears the end of
// every press that began on the slider.
class ControlSlider : public engine::Component,
                      public IControl,
                      public engine::ui::IPointerUpHandler {
public:
    static inline engine::Event<> OnFirstSliderChange;

    // Where the slider starts and where the finish puts it back.
    static constexpr float _defaultValue = 0.18f;
    // The far end of the tutorial hand's sweep, in the hand's parent's units.
    static constexpr float HandSweepX = -66.0f;
    static constexpr float HandSweepSeconds = 2.0f;

    // The level must offer its finish (FinishInstaller) as well as the HUD; only the HUD is
    // kept: the finish resets the slider through SetDefaultValue, not the other way round.
    void Constructor(Level::Finish* finish, ::Hud* hud);

    float GetValue() const override;
    engine::Event<float>& OnValueChanged() override { return _onValueChanged; }
    void ChangeValue(float value) override;
    void SetDefaultValue() override;

    // A release ends the hold: the next press must take the handle again (HandleInteraction).
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void SliderInteractable(bool isInteractable);
    void HideSlider();
    void HideSlider(Player::TypeCharacter typeCharacter);
    void ShowSlider();
    void ShowHand(bool show);

    engine::ui::Slider* Slider() const { return _slider.Get(); }
    // The size slider widget of the level that is loaded (its ControlSlider's, active or
    // not), or null: what the runner's scripts and the benchmarks drag.
    static engine::ui::Slider* FindLevelSlider(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SubscribeChangeSlider(float value);
    void ValueChanged(float value);

    engine::Event<float> _onValueChanged;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::Transform> _handImage;
    engine::Tween _handTween;
    engine::Vector3 _handDefaultPosition{0, 0, 0};
    ::Hud* _hud = nullptr;
};

}  // namespace GameInput
