#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveKind.h"

namespace engine {

// Draws a built-in shape, or a model of several, with a material at its object's transform.
// Renderers with the same shape and material are drawn together in one instanced draw.
// Authored fields: "_mesh" (a shape name), "_model" (a model path, drawn instead of the
// shape), "_material" (a material path), "_color" (a tint over the material) and
// "_castShadows".
class MeshRenderer : public Component {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    PrimitiveKind mesh() const { return _mesh; }
    void SetMesh(PrimitiveKind mesh) { _mesh = mesh; }
    const std::shared_ptr<Model>& model() const { return _model; }
    void SetModel(std::shared_ptr<Model> model) { _model = std::move(model); }

    // The material as assigned (empty draws the default white one). Swapping it takes
    // effect on the next frame: skins, the invincible look.
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }

private:
    PrimitiveKind _mesh = PrimitiveKind::Box;
    std::shared_ptr<Model> _model;
    std::shared_ptr<Material> _material;
    Color _color{1, 1, 1, 1};
    bool _castShadows = true;
};

}  // namespace engine
