/*
 * Keeps a check mark in step with a stored state. Clicks and setters pass through Set, which drops
 * an unchanged state, updates the mark and only then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Toggle)

namespace engine::ui {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    UpdateGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    UpdateGraphic();
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* mark = _graphic.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (MayUse()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    // Reflect handles _isOn without touching the mark, so the state is applied here, without
    // notifying.
    UpdateGraphic();
}

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("_isOn", _isOn);
    r.Field("_graphic", _graphic);
    r.Field("_onValueChanged", _onValueChanged);
}

}  // namespace engine::ui
