/*
 * Binds the authored fields to their names and has the Renderer track this component only between
 * enabling and disabling. Without a Renderer system both hooks do nothing, and enabling is not
 * retried here later.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer)

namespace engine {

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("_mesh", _mesh);
    r.Field("_model", _model);
    r.Field("_material", _material);
    r.Field("_color", _color);
    r.Field("_castShadows", _castShadows);
}

void MeshRenderer::OnEnable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Track(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Untrack(*this);
}

}  // namespace engine
