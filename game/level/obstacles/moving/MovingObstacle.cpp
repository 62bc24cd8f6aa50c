/*
 * Recomputes the whole shape of a two-armed obstacle from its edited mass, height and width.
 * OnValidate sizes the arms and column first, then places the arms symmetrically about the hub and
 * sets the body's mass. Each part is optional, and a missing one does not stop the others from
 * being laid out.
 */
#include "game/level/obstacles/moving/MovingObstacle.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Rigidbody.h"

ENGINE_REGISTER_COMPONENT(Obstacles::MovingObstacle)

namespace Obstacles {

void MovingObstacle::Reflect(engine::Reflector& r) {
    r.Field("_mass", _mass);
    r.Field("_oarRight", _oarRight);
    r.Field("_oarLeft", _oarLeft);
    r.Field("_column", _column);
    r.Field("_height", _height);
    r.Field("_width", _width);
}

void MovingObstacle::OnValidate() {
    // The arms' offset from the hub is fixed, whatever a file says.
    _oarOffset = OarOffset;
    engine::GameObject* right = _oarRight.Get();
    engine::GameObject* left = _oarLeft.Get();
    const engine::Vector3 oarScale{_width, _height, OarThickness};
    if (right) right->transform().SetLocalScale(oarScale);
    if (left) left->transform().SetLocalScale(oarScale);
    if (engine::GameObject* column = _column.Get()) {
        engine::Vector3 scale = column->transform().localScale();
        scale.y = _height;
        column->transform().SetLocalScale(scale);
    }
    // Half the width is added because an arm is placed by its centre. A width of 1 gives 0.4 + 0.5
    // = 0.9, so an arm one unit wide at scale 1 spans 0.4 to 1.4. The right arm's scale must be
    // set before this line reads it; without a right arm, _width gives the same result for the
    // left.
    const float a = _oarOffset + (right ? right->transform().localScale().x : _width) * 0.5f;
    if (right) right->transform().SetLocalPosition({a, 0, 0});
    if (left) left->transform().SetLocalPosition({-a, 0, 0});
    if (auto* body = gameObject().GetComponentInChildren<engine::Rigidbody>(true))
        body->SetMass(_mass);
}

}  // namespace Obstacles
