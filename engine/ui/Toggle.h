#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// An on/off switch: a click flips isOn while it is interactable. onValueChanged fires with
// the new state only when the state changes. The check mark graphic is enabled exactly
// while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    UIEvent<bool>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void Reflect(Reflector& r) override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = true;
    Ref<Graphic> _graphic;
    UIEvent<bool> _onValueChanged;
};

}  // namespace engine::ui
