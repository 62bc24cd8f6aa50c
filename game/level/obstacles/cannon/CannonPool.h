#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/level/obstacles/cannon/CannonCore.h"

namespace Obstacles::Cannon {

// The cannon's cannonballs and its muzzle. A core waiting to be fired is an inactive one;
// when every core is out, the pool grows by a copy of its first core.
class CannonPool : public engine::Component {
public:
    const std::vector<engine::Ref<CannonCore>>& CannonCores() const { return _cannonCores; }
    engine::Transform* CorePosition() const { return _corePosition.Get(); }

    // A core set at the muzzle, active and ready to fly; none when the pool has no core
    // to copy from.
    CannonCore* GetCore();
    // Where a core at the muzzle ends up after `distance` along its forward axis.
    engine::Vector3 GetFirePosition(const CannonCore& core, float distance) const;

    void Reflect(engine::Reflector& r) override;

private:
    void PlaceAtMuzzle(CannonCore& core) const;

    engine::Ref<engine::Transform> _corePosition;
    std::vector<engine::Ref<CannonCore>> _cannonCores;
};

}  // namespace Obstacles::Cannon
