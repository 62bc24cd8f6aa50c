#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/obstacles/bricks/Brick.h"

namespace engine {
class Camera;
}

namespace Obstacles::Brick_Wall {

// The rubble of a broken wall or figure, cleared away once nobody can see it: a brick the
// camera has left well behind, or one falling off the road below the bottom of the view, is
// taken out at once instead of tumbling in the physics until its own end. A brick the camera
// can still see, or may see again, keeps falling as before. The camera only ever follows the
// runner forward, so neither comes back into view.
//
// A brick that has come to rest behind every character, where no runner will touch it again,
// settles (is held still) so the physics stops working on it; a moving body that hits it
// sets it falling again.
class BrickDebris : public engine::Component {
public:
    // Behind the camera by more than this along its view, in metres: more than the camera
    // moves back when the runner grows (about 2 m).
    static constexpr float BehindCamera = 4.0f;
    // Below the bottom of the view by more than this, in metres, and falling faster than
    // FallingSpeed (m/s): it only goes further out of view.
    static constexpr float BelowView = 3.0f;
    static constexpr float FallingSpeed = 1.0f;
    // The bricks are looked at this often (game seconds).
    static constexpr float CheckEverySeconds = 0.1f;
    // At rest: slower than this (m/s and radians/s) for SettleSeconds, and behind every
    // character by more than SettleBehind (m, the largest runner's half width and a brick).
    static constexpr float RestSpeed = 0.4f;
    static constexpr float RestSpin = 1.0f;
    static constexpr float SettleSeconds = 0.2f;
    static constexpr float SettleBehind = 1.5f;

    // Watches released bricks from the object of the wall or figure that released them.
    static void Watch(engine::GameObject& owner, const std::vector<engine::Ref<Brick>>& bricks);
    // Whether a piece at `position` moving at `velocity` is out of the camera's sight for good.
    static bool OutOfSight(const engine::Camera& camera, const engine::Vector3& position,
                           const engine::Vector3& velocity);

    // The bricks still watched (alive and in the physics).
    int WatchedCount() const;

    void Update() override;

private:
    struct Piece {
        engine::Ref<Brick> brick;
        float still = 0.0f;  // seconds at rest
    };
    void Sweep(const engine::Camera* camera);
    bool OutOfEveryonesWay(const engine::Vector3& position) const;

    std::vector<Piece> _pieces;
    std::vector<engine::Ref<engine::Transform>> _characters;
    float _sinceCheck = 0.0f;
};

}  // namespace Obstacles::Brick_Wall
