#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Obstacles {

// The layout of a two-armed obstacle on a column, applied while the level is authored:
// the arms' size and place, the column's height and the weight of the spinning part.
// Nothing of it runs in play; the template's physics spins it.
class MovingObstacle : public engine::Component {
public:
    static constexpr float OarOffset = 0.4f;
    static constexpr float OarThickness = 0.3f;

    void SetLayout(float mass, float height, float width) {
        _mass = mass;
        _height = height;
        _width = width;
    }

    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;

private:
    float _mass = 1000.0f;
    engine::Ref<engine::GameObject> _oarRight;
    engine::Ref<engine::GameObject> _oarLeft;
    engine::Ref<engine::GameObject> _column;
    float _oarOffset = OarOffset;
    float _height = 1.0f;
    float _width = 1.0f;
};

}  // namespace Obstacles
