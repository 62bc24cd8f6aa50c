/*
 * Holds the drag threshold and tells the UI system to look again for the current event system
 * whenever one is enabled, disabled or destroyed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::ui::EventSystem)

namespace engine::ui {

void EventSystem::SetPixelDragThreshold(float threshold) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative numbers.
    _pixelDragThreshold = std::max(0.0f, threshold);
}

void EventSystem::Reflect(Reflector& r) {
    r.Field("_pixelDragThreshold", _pixelDragThreshold);
    if (r.reading()) _pixelDragThreshold = std::max(0.0f, _pixelDragThreshold);
}

void EventSystem::OnEnable() { Changed(); }
void EventSystem::OnDisable() { Changed(); }
void EventSystem::OnDestroy() { Changed(); }

void EventSystem::Changed() {
    // Without a UI system there is nobody to tell.
    if (auto* system = engine().GetSystem<UISystem>()) system->EventSystemsChanged();
}

}  // namespace engine::ui
