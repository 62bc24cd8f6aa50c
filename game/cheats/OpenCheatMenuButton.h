#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine::ui {
class Button;
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace Module::CheatMenu {

// The round button that opens the menu; it can be dragged anywhere on screen, and a drag
// never ends in a click.
class OpenCheatMenuButton : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};

}  // namespace Module::CheatMenu
