/*
 * Builds a vertical stack in one pass. Arrange carries a running offset y down the children,
 * writes each child's anchors, pivot, size and position from it, and takes the object's own height
 * from where the offset ends.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ui::VerticalLayout)

namespace engine::ui {

void VerticalLayout::Reflect(Reflector& r) {
    r.Field("_spacing", _spacing);
    r.Field("_padding", _padding);
}

void VerticalLayout::Arrange() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    float y = _padding;
    bool first = true;
    for (const auto& owned : gameObject().children()) {
        GameObject* child = owned.get();
        if (!child->activeSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // The gap comes before every placed child but the first, so inactive children and those
        // without a RectTransform add no space.
        if (!first) y += _spacing;
        first = false;
        const float height = rect->sizeDelta().y;
        // Only write what changed, so an unchanged list costs the layout nothing.
        const Vector2 anchorMin{0, 1}, anchorMax{1, 1}, pivot{0.5f, 1};
        if (rect->anchorMin() != anchorMin || rect->anchorMax() != anchorMax)
            rect->SetAnchors(anchorMin, anchorMax);
        if (rect->pivot() != pivot) rect->SetPivot(pivot);
        // The anchors span the parent's width, so the x size is a difference from it: padding 10
        // gives -20.
        const Vector2 size{-2 * _padding, height};
        if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
        const Vector2 position{0, -y};
        if (rect->anchoredPosition() != position) rect->SetAnchoredPosition(position);
        y += height;
    }
    // With padding 10, spacing 5 and heights 20 and 30, the children sit at -10 and -35 and the
    // total is 75.
    y += _padding;
    const Vector2 ownSize{own->sizeDelta().x, y};
    if (own->sizeDelta() != ownSize) own->SetSizeDelta(ownSize);
}

}  // namespace engine::ui
