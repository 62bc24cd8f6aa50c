#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

// A vertically scrolling list: dragging anywhere over it (its own raycast target, or a
// child without a drag handler of its own, such as a button) moves the content up and
// down inside the viewport, never past either end. Released with speed, the content glides
// on and slows down. A drag never clicks the button it began on.
//
// The content's rectangle is anchored to the top of the viewport (a VerticalLayout keeps
// its height fitted to the rows); its anchored y is the distance scrolled from the top.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }

    // How far the content can scroll, in canvas units (0 when it fits).
    float ScrollRange() const;
    // 1 at the top, 0 at the bottom (1 when the content fits).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Scrolls by a distance in canvas units (positive moves the content up, showing what lies
    // below), clamped to the range.
    void ScrollBy(float distance);
    // Brings a descendant of the content fully into view, scrolling as little as possible.
    void ScrollIntoView(RectTransform& element);

    float velocity() const { return _velocity; }
    // Told the normalized position whenever the content moved.
    UIEvent<float>& onValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    float Offset() const;
    void SetOffset(float offset);
    float UnitsPerPixel() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _inertia = true;
    // The share of its speed the content keeps after one second of gliding.
    float _decelerationRate = 0.135f;

    bool _dragging = false;
    float _velocity = 0;  // canvas units per second, positive upwards
    UIEvent<float> _onValueChanged;
};

}  // namespace engine::ui
