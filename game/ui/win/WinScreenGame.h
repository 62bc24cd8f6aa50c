#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace WinScreenGame {

// The multiplier game of the win screen: an arrow sweeps to and fro over a scale of zones,
// each worth a multiplier of the level's gems.
class WinScreenGame : public engine::Component {
public:
    void StartArrow();
    void StopArrow();
    // The multiplier under the arrow; 0 outside every zone.
    float GetValue() const;
    // The same for an arrow at local x, over `zones` (x left edge, y right edge, z value):
    // the first zone includes its left edge, the others do not, and a later zone wins.
    static float ValueAt(float x, const std::vector<engine::Vector3>& zones);

    bool IsSweeping() const { return _moveArrow.IsRunning(); }
    const std::vector<engine::Vector3>& PartsOfScale() const { return _partsOfScale; }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine MoveArrow();

    std::vector<engine::Vector3> _partsOfScale;
    engine::Ref<engine::Transform> _arrow;
    float _speedArrow = 1.0f;
    engine::RoutineHandle _moveArrow;
};

}  // namespace WinScreenGame
