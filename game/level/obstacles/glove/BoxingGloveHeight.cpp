/*
 * Fits a glove's column to the edited height and moves the cylinder part to match, then calls the
 * inherited side placement. A missing column or cylinder skips only its own step.
 */
#include "game/level/obstacles/glove/BoxingGloveHeight.h"

#include "engine/core/Math.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/Extensions.h"

ENGINE_REGISTER_COMPONENT(Obstacles::BoxingGloves::BoxingGloveHeight)

namespace Obstacles::BoxingGloves {

void BoxingGloveHeight::Reflect(engine::Reflector& r) {
    r.Field("_column", _column);
    r.Field("_columnCylinder", _columnCylinder);
    r.Field("_height", _height);
    r.Field("_right", _right);
}

void BoxingGloveHeight::ApplyLayout() {
    if (engine::Transform* column = _column.Get())
        Infrastructure::Extensions::SetScaleY(*column, _height);
    if (engine::Transform* cylinder = _columnCylinder.Get()) {
        engine::Vector3 p = cylinder->localPosition();
        // Only y changes, so the authored x and z survive. At the default height of 2 the cylinder
        // sits at 2 - 1.55 = 0.45.
        p.y = _height - _columnCylinderOffset;
        cylinder->SetLocalPosition(p);
    }
    FaceRoadSide();
}

}  // namespace Obstacles::BoxingGloves
