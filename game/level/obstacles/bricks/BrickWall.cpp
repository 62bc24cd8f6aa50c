/*
 * Links a group of bricks so that they break as one. Awake gives each brick the wall's limit and
 * subscribes to its event; the first brick to raise it runs DestroyWall, which plays the crash,
 * releases every living brick, starts its delayed removal and hands the rubble to BrickDebris.
 */
#include "game/level/obstacles/bricks/BrickWall.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/level/obstacles/bricks/BrickDebris.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Brick_Wall::BrickWall)

namespace Obstacles::Brick_Wall {

void BrickWall::Reflect(engine::Reflector& r) {
    r.Field("_bricks", _bricks);
    r.Field("_destroyScale", _destroyScale);
    r.Field("TypeEmoji", TypeEmoji);
}

void BrickWall::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"SetBricks", "fill _bricks with every Brick on this object and below it",
                        [this](const std::vector<std::string>&) {
                            SetBricks();
                            return std::string();
                        }});
}

void BrickWall::SetBricks() {
    // Clearing first lets the command be run again without listing a brick twice.
    _bricks.clear();
    for (Brick* brick : gameObject().GetComponentsInChildren<Brick>(true))
        _bricks.emplace_back(brick);
}

void BrickWall::Awake() {
    InitializeBricks();
}

// Takes the wall's handler off bricks that are still alive, so none can call a wall that is gone.
void BrickWall::OnDestroy() {
    for (auto& brick : _bricks)
        if (Brick* b = brick.Get())
            b->OnBrickBecamePhysical.Unsubscribe(this, &BrickWall::DestroyWall);
}

void BrickWall::InitializeBricks() {
    for (auto& brick : _bricks) {
        Brick* b = brick.Get();
        if (!b) continue;
        b->Initial(_destroyScale);
        b->OnBrickBecamePhysical.Subscribe(this, &BrickWall::DestroyWall);
    }
}

void BrickWall::DestroyWall() {
    _isDestroyed = true;
    if (auto* sounds = Sounds::SoundManager::Instance)
        sounds->PlayEffect(Sounds::SoundName::BrickWall);
    for (auto& brick : _bricks)
        if (Brick* b = brick.Get()) DestroyBrick(*b);
    // Must follow the loop: Watch takes only bricks that are already physical.
    BrickDebris::Watch(gameObject(), _bricks);
}

void BrickWall::DestroyBrick(Brick& brick) {
    brick.BecomePhysical();
    brick.Destroy();
    // Each brick is cut off as it is released, so its event cannot start DestroyWall again.
    brick.OnBrickBecamePhysical.Unsubscribe(this, &BrickWall::DestroyWall);
}

}  // namespace Obstacles::Brick_Wall
