#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"

namespace engine::ui {

// The base of every widget the player operates (buttons, sliders, toggles, drop-downs,
// text inputs). A widget that is not interactable — its own flag off, or an opacity group
// above it not interactable — ignores the pointer; it still stops the pointer from reaching
// what lies below it. A press on an interactable widget selects it (text inputs take the
// keyboard while selected).
class Selectable : public Component, public IPointerDownHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // The graphic that shows the widget (its background), for tools and renderers.
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    void Select();
    bool IsSelected() const;
    // Called by the UI system when the selection changes.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

protected:
    Selectable() = default;
    // Whether the widget reacts to the pointer now.
    bool MayUse() const { return isActiveAndEnabled() && IsInteractable(); }

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
};

}  // namespace engine::ui
