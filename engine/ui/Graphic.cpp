/*
 * Supplies the colour, pointer flag and group opacity shared by drawn components.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::EffectiveColor() const {
    Color c = _color;
    // Walks the parents on each call. A colour alpha of 0.8 under a group at 0.5 gives 0.4.
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Reflect(Reflector& r) {
    r.Field("_color", _color);
    r.Field("_raycastTarget", _raycastTarget);
}

}  // namespace engine::ui
