/*
 * Stores how a picture is drawn and filled, and saves those settings after the ones it shares with
 * other graphics.
 */
#include "engine/ui/Image.h"

#include "engine/core/Math.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Image)

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    _fillAmount = math::Clamp01(amount);
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("_sprite", _sprite);
    r.Field("_type", _type);
    r.Field("_fillMethod", _fillMethod);
    r.Field("_fillAmount", _fillAmount);
    r.Field("_fillOrigin", _fillOrigin);
    r.Field("_fillClockwise", _fillClockwise);
    r.Field("_preserveAspect", _preserveAspect);
    // Loading writes the field directly, so the limit SetFillAmount applies is repeated here.
    if (r.reading()) _fillAmount = math::Clamp01(_fillAmount);
}

}  // namespace engine::ui
