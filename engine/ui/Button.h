#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A push button: a click (a press and release on it that did not turn into a drag) fires
// onClick while the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Reflect(Reflector& r) override;

private:
    UIEvent<> _onClick;
};

}  // namespace engine::ui
