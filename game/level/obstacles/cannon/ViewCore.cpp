/*
 * Picks one of several child looks whenever the component is enabled, so a pooled object can look
 * different on each use.
 */
#include "game/level/obstacles/cannon/ViewCore.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::ViewCore)

namespace Obstacles::Cannon {

void ViewCore::Reflect(engine::Reflector& r) {
    r.Field("_views", _views);
}

void ViewCore::OnEnable() {
    SetRandomView();
}

void ViewCore::SetRandomView() {
    if (_views.empty()) return;
    // With three views the index must be 0, 1 or 2; a 3 would match no entry and hide them all. If
    // the drawn entry is an empty reference, no view is shown.
    const int shown = engine().random().Range(0, static_cast<int>(_views.size()));
    for (int i = 0; i < static_cast<int>(_views.size()); ++i)
        if (engine::GameObject* view = _views[static_cast<std::size_t>(i)].Get())
            view->SetActive(i == shown);
}

}  // namespace Obstacles::Cannon
