/*
 * Turns an edited podium height and road side into a finished cannon layout. A layout pass calls
 * the inherited side placement first, then stretches the podium, and last moves the cannon to a
 * marker transform. Unset references skip their own step only.
 */
#include "game/level/obstacles/cannon/CannonHeight.h"

#include "engine/core/Math.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/Extensions.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::CannonHeight)

namespace Obstacles::Cannon {

void CannonHeight::Reflect(engine::Reflector& r) {
    r.Field("_cannonPodium", _cannonPodium);
    r.Field("_cannon", _cannon);
    r.Field("_cannonPosition", _cannonPosition);
    r.Field("_height", _height);
    r.Field("_right", _right);
}

void CannonHeight::ApplyLayout() {
    FaceRoadSide();
    if (engine::Transform* podium = _cannonPodium.Get())
        Infrastructure::Extensions::SetScaleY(*podium, _height);
    // The marker is read after the turn and the stretch, so a marker that hangs on the podium
    // gives its new place; read earlier, it would leave the cannon at the old height.
    if (engine::Transform* cannon = _cannon.Get(); cannon && _cannonPosition)
        cannon->SetPosition(_cannonPosition->position());
}

}  // namespace Obstacles::Cannon
