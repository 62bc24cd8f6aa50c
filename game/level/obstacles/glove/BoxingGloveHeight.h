#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/level/obstacles/RoadSideLayout.h"

namespace Obstacles::BoxingGloves {

// Lays a boxing glove out while a level is built: how tall its column is (the glove's arm
// stays a fixed distance under the column's top) and which side of the road it stands on.
// Applied whenever one of the values is edited.
class BoxingGloveHeight : public RoadSideLayout {
public:
    static constexpr float _columnCylinderOffset = 1.55f;

    BoxingGloveHeight() : RoadSideLayout(2.0f) {}

    void ApplyLayout() override;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Transform> _column;
    engine::Ref<engine::Transform> _columnCylinder;
};

}  // namespace Obstacles::BoxingGloves
