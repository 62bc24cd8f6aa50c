#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A value between minValue and maxValue, shown by a fill and a handle and set by the player
// with a finger. Setting the value clamps it to the range (and rounds it to a whole number
// with wholeNumbers, halves to even) and fires onValueChanged only when the value actually
// changed; SetValueWithoutNotify never fires. Changing the range or wholeNumbers re-clamps
// the value the same way.
//
// The pointer: a press on the track jumps the value to the pressed point and the value then
// follows the finger from its first movement; a press on the handle takes hold of it where
// it was touched, so the value does not jump. A slider that is not interactable ignores
// presses and drags. The track is the handle's parent rectangle (else the fill's parent,
// else the slider's own): its length along the direction is the full range.
//
// The slider keeps the fill and handle in place by setting their anchors: the fill spans
// from the start of its parent to the value (a Filled image gets the value as fill amount
// instead), the handle's anchors sit at the value.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    float minValue() const { return _minValue; }
    void SetMinValue(float min);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float max);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    UIEvent<float>& onValueChanged() { return _onValueChanged; }

    // Where on screen (pixels) the track shows `value`, and the centre of the handle: what a
    // finger aims at to move the slider.
    Vector2 ScreenPointForValue(float value);
    Vector2 HandleScreenPoint();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void Reflect(Reflector& r) override;

private:
    void Set(float input, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* TrackRect() const;
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    UIEvent<float> _onValueChanged;

    // Where the handle was taken hold of, in its own space.
    Vector2 _offset{0, 0};
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop",
                  "TopToBottom");
