#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/obstacles/bricks/Brick.h"
#include "game/level/obstacles/plonko/PlonkoAnimation.h"

namespace Obstacles::PlonkoObstacles {

// A figure built of bricks with a bobbing head. It gives way like a brick wall, all at
// once, but without a sound.
class Plonko : public engine::Component {
public:
    const std::vector<engine::Ref<Brick_Wall::Brick>>& Bricks() const { return _bricks; }
    bool IsBroken() const { return _isBroken; }
    float DestroyScale() const { return _destroyScale; }

    // Authoring: gathers every brick on the figure's object and below it into _bricks.
    void SetBricks();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void Subscribe();
    void Unsubscribe();
    void BreakPlonko();
    void BecomeBricksPhysical();

    std::vector<engine::Ref<Brick_Wall::Brick>> _bricks;
    engine::Ref<PlonkoAnimation> _plonkoAnimation;
    float _destroyScale = 1.8f;
    bool _isBroken = false;
};

}  // namespace Obstacles::PlonkoObstacles
