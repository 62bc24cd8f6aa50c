#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/level/obstacles/RoadSideLayout.h"

namespace Obstacles::Cannon {

// Lays a cannon out while a level is built: which side of the road it stands on and how
// high its podium lifts it. Applied whenever one of the values is edited.
class CannonHeight : public RoadSideLayout {
public:
    CannonHeight() : RoadSideLayout(1.0f) {}

    // The podium is `_height` tall and the cannon sits on top of it.
    void ApplyLayout() override;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Transform> _cannonPodium;
    engine::Ref<engine::Transform> _cannon;
    engine::Ref<engine::Transform> _cannonPosition;
};

}  // namespace Obstacles::Cannon
