/*
 * Holds a scene's environment settings and makes them known to the renderer: the component is
 * tracked on enable and untracked on disable, and both steps are skipped when the engine has no
 * Renderer.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(engine::RenderEnvironment)

namespace engine {

void RenderEnvironment::Reflect(Reflector& r) {
    r.Field("_settings", _settings);
}

void RenderEnvironment::OnEnable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Track(*this);
}

void RenderEnvironment::OnDisable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Untrack(*this);
}

}  // namespace engine
