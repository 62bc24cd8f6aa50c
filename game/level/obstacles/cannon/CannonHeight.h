#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Obstacles::Cannon {

// Lays a cannon out while a level is built: which side of the road it stands on and how
// high its podium lifts it. Applied whenever one of the values is edited.
class CannonHeight : public engine::Component {
public:
    float Height() const { return _height; }
    bool Right() const { return _right; }
    void SetHeight(float height) { _height = height; }
    void SetRight(bool right) { _right = right; }

    // On the right the cannon faces (0, 0, 0), on the left it is turned half round about
    // the vertical; the podium is `_height` tall and the cannon sits on top of it.
    void ApplyLayout();

    void OnValidate() override { ApplyLayout(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Transform> _cannonPodium;
    engine::Ref<engine::Transform> _cannon;
    engine::Ref<engine::Transform> _cannonPosition;
    float _height = 1.0f;
    bool _right = false;
};

}  // namespace Obstacles::Cannon
