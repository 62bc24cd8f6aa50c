/*
 * Ties a widget's use to a selection that UISystem stores. IsSelected compares this widget with
 * the stored pointer, so there is no flag here to fall out of step. A press has to pass MayUse
 * before it selects, while Select itself does not check.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // IsSelected is true only when the UISystem exists, so the pointer is used without a second
    // null check.
    if (!interactable && IsSelected()) engine().GetSystem<UISystem>()->SetSelected(nullptr);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Selectable::Select() {
    if (auto* system = engine().GetSystem<UISystem>()) system->SetSelected(this);
}

bool Selectable::IsSelected() const {
    auto* system = engine().GetSystem<UISystem>();
    return system && system->selected() == this;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (MayUse()) Select();
}

void Selectable::OnDisable() {
    // A disabled widget must not stay the selected one, or UISystem would go on pointing at it.
    if (IsSelected()) engine().GetSystem<UISystem>()->SetSelected(nullptr);
}

void Selectable::Reflect(Reflector& r) {
    r.Field("_interactable", _interactable);
    r.Field("_targetGraphic", _targetGraphic);
}

}  // namespace engine::ui
