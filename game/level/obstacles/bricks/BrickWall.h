#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/obstacles/bricks/Brick.h"
#include "game/level/obstacles/bricks/TypeEmoji.h"

namespace Obstacles::Brick_Wall {

// A wall of bricks across the road. One brick pressed hard enough releases every brick at
// once, with a crash; a smaller character simply runs into a solid wall.
class BrickWall : public engine::Component {
public:
    Obstacles::TypeEmoji TypeEmoji = Obstacles::TypeEmoji::Dinosaur;

    // Authoring: gathers every brick on the wall's object and below it into _bricks.
    void SetBricks();

    const std::vector<engine::Ref<Brick>>& Bricks() const { return _bricks; }
    float DestroyScale() const { return _destroyScale; }
    bool IsDestroyed() const { return _isDestroyed; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void InitializeBricks();
    void DestroyWall();
    void DestroyBrick(Brick& brick);

    std::vector<engine::Ref<Brick>> _bricks;
    float _destroyScale = 1.6f;
    bool _isDestroyed = false;
};

}  // namespace Obstacles::Brick_Wall
