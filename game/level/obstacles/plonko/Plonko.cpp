/*
 * Breaks a whole figure as soon as one of its bricks comes loose. Awake prepares the bricks and
 * listens to each of them; the first to turn physical marks the figure broken, ends all the
 * subscriptions, stops the head animation and releases every brick.
 */
#include "game/level/obstacles/plonko/Plonko.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "game/level/obstacles/bricks/BrickDebris.h"

ENGINE_REGISTER_COMPONENT(Obstacles::PlonkoObstacles::Plonko)

namespace Obstacles::PlonkoObstacles {

void Plonko::Reflect(engine::Reflector& r) {
    r.Field("_bricks", _bricks);
    r.Field("_plonkoAnimation", _plonkoAnimation);
    r.Field("_destroyScale", _destroyScale);
}

void Plonko::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"SetBricks", "fill _bricks with every Brick on this object and below it",
                        [this](const std::vector<std::string>&) {
                            SetBricks();
                            return std::string();
                        }});
}

void Plonko::SetBricks() {
    // Cleared first, so running the command again rebuilds the list instead of adding each brick
    // twice.
    _bricks.clear();
    for (Brick_Wall::Brick* brick : gameObject().GetComponentsInChildren<Brick_Wall::Brick>(true))
        _bricks.emplace_back(brick);
}

void Plonko::Awake() {
    Subscribe();
}

void Plonko::OnDestroy() {
    Unsubscribe();
}

void Plonko::Subscribe() {
    for (auto& brick : _bricks) {
        Brick_Wall::Brick* b = brick.Get();
        if (!b) continue;
        // Each brick gets the figure's own threshold before its event is attached, so all of them
        // share one value.
        b->Initial(_destroyScale);
        b->OnBrickBecamePhysical.Subscribe(this, &Plonko::BreakPlonko);
    }
}

void Plonko::Unsubscribe() {
    for (auto& brick : _bricks)
        if (Brick_Wall::Brick* b = brick.Get())
            b->OnBrickBecamePhysical.Unsubscribe(this, &Plonko::BreakPlonko);
}

void Plonko::BreakPlonko() {
    _isBroken = true;
    // Must come before the bricks are released: a brick that raises its event while being released
    // below would otherwise start the break again.
    Unsubscribe();
    BecomeBricksPhysical();
}

void Plonko::BecomeBricksPhysical() {
    // The animation loops without end, so it is stopped before the bricks are let go; otherwise it
    // would go on driving the head.
    if (PlonkoAnimation* animation = _plonkoAnimation.Get()) animation->StopAnimation();
    for (auto& brick : _bricks) {
        Brick_Wall::Brick* b = brick.Get();
        if (!b) continue;
        b->BecomePhysical();
        b->Destroy();
    }
    // Called once the loop has dealt with every brick. The list is not emptied, so Bricks() still
    // returns the same references after the break.
    Brick_Wall::BrickDebris::Watch(gameObject(), _bricks);
}

}  // namespace Obstacles::PlonkoObstacles
