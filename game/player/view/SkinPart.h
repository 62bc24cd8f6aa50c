#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Player {

// A limb or the head of the character: it wears whatever the body wears. The character's
// looks are set on one body renderer, and the parts that move on their own (for the
// animations) follow it.
class SkinPart : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Follow();

    engine::Ref<engine::MeshRenderer> _source;
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace Player
