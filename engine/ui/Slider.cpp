/*
 * Turns pointer positions into a value, and the value back into anchors for the fill and handle.
 * Changes from callers and from the pointer end in Set, which clamps, moves the parts and then
 * notifies; presses and drags reach it through UpdateDrag and SetNormalizedValue. Axis and
 * Reversed reduce the four directions to an index and a flip, shared by the code that reads the
 * pointer and the code that places the parts. Reflect handles the raw fields without clamping,
 * which is why OnEnable settles them.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Slider)

namespace engine::ui {

float Slider::normalizedValue() const {
    // An empty range has no width to divide by.
    if (_maxValue == _minValue) return 0;
    return math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(math::Lerp(_minValue, _maxValue, math::Clamp01(normalized)));
}

void Slider::SetMinValue(float min) {
    if (min == _minValue) return;
    _minValue = min;
    Set(_value, true);
    // Set moves the parts only when the value changes, but a new bound shifts them even if it does
    // not: at value 5 with a maximum of 10, raising the minimum from 0 to 2 takes the normalized
    // value from 0.5 to 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    if (max == _maxValue) return;
    _maxValue = max;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) return;
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // Checked in this order so that an inverted range still yields one of its ends.
    float v = input;
    if (v < _minValue)
        v = _minValue;
    else if (v > _maxValue)
        v = _maxValue;
    if (_wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float input, bool notify) {
    float next = ClampValue(input);
    // The comparison comes after clamping, so pushing beyond an end already reached stops here: at
    // 1 in a range of 0 to 1, an input of 3 becomes 1 and nobody is told.
    if (next == _value) return;
    // Value and parts are settled before the listeners run, so a listener that reads the slider
    // finds the new state.
    _value = next;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

int Slider::Axis() const {
    // The result indexes a Vector2: 0 is x, 1 is y.
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min(0, 0);
        Vector2 max(1, 1);
        auto* image = fill->GetComponent<Image>();
        // A Filled image does its own cutting, so its anchors stay across the whole parent.
        // Otherwise the rectangle is cut: at n = 0.25 it spans 0 to 0.25 along the axis, or 0.75
        // to 1 when reversed.
        if (image && image->type() == Image::Type::Filled)
            image->SetFillAmount(n);
        else if (Reversed())
            min[axis] = 1 - n;
        else
            max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min(0, 0);
        Vector2 max(1, 1);
        // Both anchors meet at one point along the axis, while across it they keep spanning the
        // parent from 0 to 1.
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::TrackRect() const {
    for (RectTransform* part : {_handleRect.Get(), _fillRect.Get()}) {
        if (!part) continue;
        GameObject* parent = part->gameObject().parent();
        if (auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr) return rect;
    }
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = TrackRect();
    if (!track) return;
    Rect r = track->rect();
    int axis = Axis();
    float length = r.size()[axis];
    Vector2 local;
    // Without a length there is nothing to divide by, and without a local point nothing to
    // measure; the value then stays as it is.
    if (length <= 0 || !track->ScreenToLocalPoint(eventData.Position, local)) return;
    // Taking off the hold point keeps the handle from jumping: on a track from -100 to 100, a
    // finger at 20 with a hold of 5 gives (20 + 100 - 5) / 200 = 0.575. Clamping holds the value
    // at an end when the finger runs past it.
    float along = math::Clamp01((local - r.min() - _offset)[axis] / length);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The value follows the finger from its first movement, not after the drag threshold.
    eventData.UseDragThreshold = false;
    // Cleared before the check so that the hold of an earlier press cannot shift this one.
    _offset = {0, 0};
    if (!MayUse()) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = _handleRect.Get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(eventData.Position) &&
        handle->ScreenToLocalPoint(eventData.Position, local))
        _offset = local;
    else
        UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayUse()) UpdateDrag(eventData);
}

// Works opposite to UpdateDrag. The value passes through ClampValue first, so the point is where
// the slider would settle: with whole numbers from 0 to 10, 3.4 becomes 3 and n is 0.3. Across the
// axis the point lies at the track's centre.
Vector2 Slider::ScreenPointForValue(float value) {
    RectTransform* track = TrackRect();
    if (!track) return {0, 0};
    Rect r = track->rect();
    int axis = Axis();
    float n = 0;
    if (_maxValue != _minValue)
        n = math::Clamp01(math::InverseLerp(_minValue, _maxValue, ClampValue(value)));
    if (Reversed()) n = 1 - n;
    Vector2 local = r.center();
    local[axis] = r.min()[axis] + n * r.size()[axis];
    return track->LocalToScreenPoint(local);
}

Vector2 Slider::HandleScreenPoint() {
    if (RectTransform* handle = _handleRect.Get())
        return handle->LocalToScreenPoint(handle->rect().center());
    return ScreenPointForValue(_value);
}

void Slider::OnEnable() {
    // Authored values may lie outside the authored range: settle them without telling anyone.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("_fillRect", _fillRect);
    r.Field("_handleRect", _handleRect);
    r.Field("_direction", _direction);
    r.Field("_minValue", _minValue);
    r.Field("_maxValue", _maxValue);
    r.Field("_wholeNumbers", _wholeNumbers);
    r.Field("_value", _value);
    r.Field("_onValueChanged", _onValueChanged);
}

}  // namespace engine::ui
