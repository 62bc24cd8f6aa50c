/*
 * Passes a click on to the button's listeners if MayUse allows it, and reflects those listeners
 * after the Selectable fields.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Button)

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (MayUse()) _onClick.Invoke();
}

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("_onClick", _onClick);
}

}  // namespace engine::ui
