#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/bricks/TypeEmoji.h"

namespace Obstacles {

// A slot on the road holding emoji-shaped brick walls, of which it shows the one of the
// chosen shape: fixed by the level's author, or drawn when the level starts.
class EmojiObstacles : public engine::Component {
public:
    TypeEmoji Shown() const { return _typeEmoji; }
    void SetTypeEmoji(TypeEmoji type) { _typeEmoji = type; }
    void SetRandom(bool random) { _random = random; }

    void Awake() override;
    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetNeedObstacles();

    std::vector<engine::Ref<Brick_Wall::BrickWall>> _brickWalls;
    TypeEmoji _typeEmoji = TypeEmoji::Dinosaur;
    bool _random = false;
};

}  // namespace Obstacles
