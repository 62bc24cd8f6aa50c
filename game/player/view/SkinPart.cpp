/*
 * Copies the material of a source renderer onto the component's own renderer, once in Awake and
 * again in every LateUpdate.
 */
#include "game/player/view/SkinPart.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Player::SkinPart)

namespace Player {

void SkinPart::Reflect(engine::Reflector& r) {
    r.Field("_source", _source);
}

void SkinPart::Awake() {
    _renderer = GetComponent<engine::MeshRenderer>();
    Follow();
}

void SkinPart::LateUpdate() {
    Follow();
}

void SkinPart::Follow() {
    engine::MeshRenderer* source = _source.Get();
    engine::MeshRenderer* renderer = _renderer.Get();
    // Comparing first means SetMaterial is called only when the source wears something different.
    if (!source || !renderer || renderer->material() == source->material()) return;
    renderer->SetMaterial(source->material());
}

}  // namespace Player
