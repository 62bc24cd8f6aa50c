/*
 * Keeps active just those walls whose shape matches the chosen one. A fixed slot is sorted out
 * during authoring by OnValidate, while a random slot is left alone there and draws its shape in
 * Awake.
 */
#include "game/level/obstacles/emoji/EmojiObstacles.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::EmojiObstacles)

namespace Obstacles {

void EmojiObstacles::Reflect(engine::Reflector& r) {
    r.Field("_brickWalls", _brickWalls);
    r.Field("_typeEmoji", _typeEmoji);
    r.Field("_random", _random);
}

void EmojiObstacles::Awake() {
    // A fixed slot keeps the active flags it was authored with.
    if (!_random) return;
    // The cast needs the shapes to be numbered from 0 without gaps. The draw overwrites the
    // authored shape, so Shown() reports the drawn one afterwards.
    _typeEmoji = static_cast<TypeEmoji>(engine().random().Range(0, TypeEmojiCount));
    SetNeedObstacles();
}

void EmojiObstacles::OnValidate() {
    if (!_random) SetNeedObstacles();
}

void EmojiObstacles::SetNeedObstacles() {
    for (auto& wall : _brickWalls)
        if (Brick_Wall::BrickWall* w = wall.Get())
            w->gameObject().SetActive(w->TypeEmoji == _typeEmoji);
}

}  // namespace Obstacles
