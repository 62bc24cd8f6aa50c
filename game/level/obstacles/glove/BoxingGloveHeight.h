#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Obstacles::BoxingGloves {

// Lays a boxing glove out while a level is built: how tall its column is (the glove's arm
// stays a fixed distance under the column's top) and which side of the road it stands on.
// Applied whenever one of the values is edited.
class BoxingGloveHeight : public engine::Component {
public:
    static constexpr float _columnCylinderOffset = 1.55f;

    float Height() const { return _height; }
    bool Right() const { return _right; }
    void SetHeight(float height) { _height = height; }
    void SetRight(bool right) { _right = right; }

    void ApplyLayout();

    void OnValidate() override { ApplyLayout(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Transform> _column;
    engine::Ref<engine::Transform> _columnCylinder;
    float _height = 2.0f;
    bool _right = false;
};

}  // namespace Obstacles::BoxingGloves
