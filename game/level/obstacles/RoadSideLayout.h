#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Obstacles {

// What the layouts of the obstacles standing beside the road (the cannon, the boxing glove)
// share: which side of the road the obstacle stands on and how high it reaches, applied
// whenever one of the values is edited while a level is built, never at run time.
class RoadSideLayout : public engine::Component {
public:
    float Height() const { return _height; }
    bool Right() const { return _right; }
    void SetHeight(float height) { _height = height; }
    void SetRight(bool right) { _right = right; }

    virtual void ApplyLayout() = 0;
    void OnValidate() override { ApplyLayout(); }

protected:
    explicit RoadSideLayout(float height) : _height(height) {}

    // The obstacle's root stands on the road's middle line, its pieces beside the road: it
    // faces (0, 0, 0) on the right and is turned half round about the vertical on the left,
    // which mirrors it through the middle line.
    void FaceRoadSide() {
        transform().SetEulerAngles(_right ? engine::Vector3{0, 0, 0} : engine::Vector3{0, -180, 0});
    }

    float _height;
    bool _right = false;
};

}  // namespace Obstacles
