#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveKind.h"

namespace engine {

class Reflector;

// One piece of a model: a built-in shape placed, turned and sized in the model's space.
struct ModelPart {
    std::string Name;
    PrimitiveKind Shape = PrimitiveKind::Box;
    Vector3 Position{0, 0, 0};
    Quaternion Rotation = math::Identity();
    Vector3 Scale{1, 1, 1};
    Color Tint{1, 1, 1, 1};                     // multiplies the material's colours
    std::shared_ptr<engine::Material> Surface;  // empty: the renderer's material

    void Reflect(Reflector& r);
    // Where the part sits in the model's space.
    Matrix4 LocalMatrix() const;
};

// A simple combined model (a character, a fan, a gate) built from primitive parts, loaded
// by path from assets/models/<Name>.json: {"Parts": [{"Name": "Head", "Shape": "Sphere",
// "Position": [0, 1.6, 0], "Scale": 0.4 or [x, y, z], "Tint": "#ffcc99",
// "Material": "materials/Skin"}, ...]}.
class Model : public Record {
public:
    std::vector<ModelPart> Parts;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
