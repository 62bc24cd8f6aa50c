/*
 * Scrolls a content rectangle vertically through its anchored y, from 0 up to the height by which
 * it exceeds the viewport. Drags, ScrollBy, ScrollIntoView and the normalized setter end in
 * SetOffset, which clamps, moves and reports. A drag also builds up a velocity in canvas units a
 * second, which Update spends as a glide after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ui::ScrollRect)

namespace engine::ui {

namespace {
// Below this speed (canvas units a second) a glide is over.
constexpr float StopSpeed = 1.0f;
}  // namespace

void ScrollRect::Reflect(Reflector& r) {
    r.Field("_content", _content);
    r.Field("_viewport", _viewport);
    r.Field("_inertia", _inertia);
    r.Field("_decelerationRate", _decelerationRate);
    r.Field("_onValueChanged", _onValueChanged);
}

// Without a viewport the object's own rectangle serves. Content that fits gives 0, which pins the
// offset to 0.
float ScrollRect::ScrollRange() const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = _viewport.Get();
    if (!viewport) viewport = gameObject().GetComponent<RectTransform>();
    if (!content || !viewport) return 0;
    return std::max(0.0f, content->size().y - viewport->size().y);
}

float ScrollRect::Offset() const {
    RectTransform* content = _content.Get();
    return content ? content->anchoredPosition().y : 0.0f;
}

void ScrollRect::SetOffset(float offset) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float clamped = std::clamp(offset, 0.0f, ScrollRange());
    Vector2 position = content->anchoredPosition();
    // No event when clamping leaves the content where it is, such as pushing on at an end.
    if (position.y == clamped) return;
    position.y = clamped;
    content->SetAnchoredPosition(position);
    _onValueChanged.Invoke(verticalNormalizedPosition());
}

// 1 is the top and 0 the bottom: offset 50 in a range of 200 gives 0.75.
float ScrollRect::verticalNormalizedPosition() const {
    const float range = ScrollRange();
    if (range <= 0) return 1;
    return 1.0f - std::clamp(Offset() / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollRange());
}

void ScrollRect::ScrollBy(float distance) {
    if (!std::isfinite(distance)) return;
    SetOffset(Offset() + distance);
}

// The top edge is checked first, so an element taller than the view is aligned by its top. An
// overhang of 30 pixels there, at 0.5 units per pixel, scrolls by -15.
void ScrollRect::ScrollIntoView(RectTransform& element) {
    RectTransform* viewport = _viewport.Get();
    if (!viewport) viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport) return;
    const Rect view = viewport->GetScreenRect();
    const Rect item = element.GetScreenRect();
    const float units = UnitsPerPixel();
    // Content moving up by d canvas units moves every row up by d / units pixels.
    if (item.yMax() > view.yMax())
        ScrollBy(-(item.yMax() - view.yMax()) * units);
    else if (item.yMin() < view.yMin())
        ScrollBy((view.yMin() - item.yMin()) * units);
}

float ScrollRect::UnitsPerPixel() const {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const float scale = rect ? rect->scaleFactor() : 1.0f;
    return scale > 0 ? 1.0f / scale : 1.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = 0;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const float distance = eventData.Delta.y * UnitsPerPixel();
    ScrollBy(distance);
    const float dt = engine().time().unscaledDeltaTime;
    if (dt > 0) {
        // Smoothed, so that one uneven frame at the release does not fling the list.
        const float speed = distance / dt;
        // From rest, a steady 500 units a second gives 250 after one event and 375 after two.
        _velocity = _velocity * 0.5f + speed * 0.5f;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
    if (!_inertia) _velocity = 0;
}

void ScrollRect::Update() {
    if (_dragging || _velocity == 0) return;
    const float dt = engine().time().unscaledDeltaTime;
    const float before = Offset();
    ScrollBy(_velocity * dt);
    // Raising the rate to dt makes the decay independent of frame rate: a rate of 0.25 halves the
    // speed in half a second, however many frames that takes.
    _velocity *= std::pow(_decelerationRate, dt);
    // Stop at an end, or once the glide has all but died out.
    if (Offset() == before || std::fabs(_velocity) < StopSpeed) _velocity = 0;
}

}  // namespace engine::ui
