/*
 * Turns a UI slider into the character's control value and runs the hint hand beside it. Awake
 * sets the default value and then starts listening; the first change raises OnFirstSliderChange
 * and puts the hand away, and changes are passed on through _onValueChanged. A fall, a crossed
 * finish or the shop's open button hides the slider, and the shop's close button shows it again.
 * OnDestroy takes back what Awake subscribed.
 */
#include "game/player/input/ControlSlider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/shop/Shop.h"
#include "game/ui/hud/Hud.h"

ENGINE_REGISTER_COMPONENT(GameInput::ControlSlider)

namespace GameInput {

namespace {
using HideAll = void (ControlSlider::*)();
using HideFor = void (ControlSlider::*)(Player::TypeCharacter);
// HideSlider is overloaded, so these typed constants pick the overload for each event and give
// subscribing and unsubscribing the same pointer.
constexpr HideAll HideSliderAll = &ControlSlider::HideSlider;
constexpr HideFor HideSliderFor = &ControlSlider::HideSlider;
}  // namespace

void ControlSlider::Reflect(engine::Reflector& r) {
    r.Field("_slider", _slider);
    r.Field("_handImage", _handImage);
}

void ControlSlider::Constructor(Level::Finish*, ::Hud* hud) {
    _hud = hud;
}

void ControlSlider::Awake() {
    if (engine::Transform* hand = _handImage.Get()) {
        // A UI object's transform holds its place only once it is laid out.
        if (auto* rect = hand->gameObject().GetComponent<engine::ui::RectTransform>()) rect->Sync();
        // This has to be read before ShowHand starts the sweep, because it is the place the hand
        // is put back to when it is hidden.
        _handDefaultPosition = hand->localPosition();
    }
    ShowHand(true);
    if (auto* slider = _slider.Get()) {
        // Nobody listens yet: the start value announces nothing.
        slider->SetValue(_defaultValue);
        slider->onValueChanged().AddListener(this, &ControlSlider::SubscribeChangeSlider);
        slider->onValueChanged().AddListener(this, &ControlSlider::ValueChanged);
    } else {
        engine::Debug::LogWarning(
            "ControlSlider on {}: field _slider names no slider; the "
            "character cannot be steered",
            gameObject().transform().Path());
    }
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, HideSliderAll);
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, HideSliderFor);
    if (ShopGame::Shop* shop = _hud ? _hud->Shop() : nullptr) {
        if (auto* open = shop->OpenShopButton()) open->onClick().AddListener(this, HideSliderAll);
        if (auto* close = shop->CloseShopButton())
            close->onClick().AddListener(this, &ControlSlider::ShowSlider);
    }
}

void ControlSlider::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, HideSliderAll);
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, HideSliderFor);
    if (ShopGame::Shop* shop = _hud ? _hud->Shop() : nullptr) {
        if (auto* open = shop->OpenShopButton())
            open->onClick().RemoveListener(this, HideSliderAll);
        if (auto* close = shop->CloseShopButton())
            close->onClick().RemoveListener(this, &ControlSlider::ShowSlider);
    }
    if (auto* slider = _slider.Get()) {
        slider->onValueChanged().RemoveListener(this, &ControlSlider::SubscribeChangeSlider);
        slider->onValueChanged().RemoveListener(this, &ControlSlider::ValueChanged);
    }
    // The sweep loops without end, so it is still running here if the slider was never moved.
    _handTween.Kill();
}

float ControlSlider::GetValue() const {
    // Without a slider the control reads as its default, so consumers still get a number, while
    // ChangeValue has no effect.
    return _slider ? _slider->value() : _defaultValue;
}

void ControlSlider::ChangeValue(float value) {
    // The value goes through the slider, whose listeners hear of it, so a change made from code
    // can also count as the first move.
    if (auto* slider = _slider.Get()) slider->SetValue(value);
}

void ControlSlider::SetDefaultValue() {
    ChangeValue(_defaultValue);
}

void ControlSlider::OnPointerUp(engine::ui::PointerEventData&) {
    // Letting go locks the slider, which then takes no input until it is made interactable again.
    SliderInteractable(false);
}

void ControlSlider::SliderInteractable(bool isInteractable) {
    if (auto* slider = _slider.Get()) slider->SetInteractable(isInteractable);
}

engine::ui::Slider* ControlSlider::FindLevelSlider(engine::Engine& engine) {
    auto* control = engine.FindObjectOfType<ControlSlider>(true);
    if (!control) return nullptr;
    // The slider is searched for from the control's object instead of being read from _slider;
    // null means that no control or no slider was found.
    return control->gameObject().GetComponentInChildren<engine::ui::Slider>(true);
}

void ControlSlider::HideSlider() {
    if (auto* slider = _slider.Get()) slider->gameObject().SetActive(false);
}

void ControlSlider::HideSlider(Player::TypeCharacter) {
    // The character type is ignored: whoever crosses the finish, the slider goes away.
    HideSlider();
}

void ControlSlider::ShowSlider() {
    if (auto* slider = _slider.Get()) slider->gameObject().SetActive(true);
}

void ControlSlider::ShowHand(bool show) {
    engine::Transform* hand = _handImage.Get();
    if (!hand) return;
    if (show) {
        // The -1 repeats the sweep endlessly, and Yoyo runs every second pass backwards, so the
        // hand glides to and fro without jumping.
        _handTween = engine::LocalMoveX(*hand, HandSweepX, HandSweepSeconds)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetEase(engine::Ease::Linear);
        hand->gameObject().SetActive(true);
    } else {
        // The tween must be stopped before the position is restored below, or it could move the
        // hand away again.
        _handTween.Kill(false);
        hand->gameObject().SetActive(false);
        hand->SetLocalPosition(_handDefaultPosition);
    }
}

void ControlSlider::SubscribeChangeSlider(float) {
    if (OnFirstSliderChange.HasSubscribers()) OnFirstSliderChange.Invoke();
    ShowHand(false);
    // At most once a level: the run starts with the first move only.
    if (auto* slider = _slider.Get())
        slider->onValueChanged().RemoveListener(this, &ControlSlider::SubscribeChangeSlider);
}

void ControlSlider::ValueChanged(float value) {
    if (_onValueChanged.HasSubscribers()) _onValueChanged.Invoke(value);
}

}  // namespace GameInput
