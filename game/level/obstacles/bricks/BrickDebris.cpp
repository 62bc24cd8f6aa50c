#include "game/level/obstacles/bricks/BrickDebris.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Brick_Wall::BrickDebris)

namespace Obstacles::Brick_Wall {

void BrickDebris::Watch(engine::GameObject& owner, const std::vector<engine::Ref<Brick>>& bricks) {
    auto* debris = owner.GetComponent<BrickDebris>();
    if (!debris) debris = owner.AddComponent<BrickDebris>();
    for (const auto& brick : bricks)
        if (Brick* b = brick.Get(); b && b->IsPhysical()) debris->_pieces.push_back({brick});
    // The runners of the level (the player's character and a boss) are there from its start.
    debris->_characters.clear();
    for (auto* runner : owner.engine().FindObjectsOfType<Player::PlayerMovement>())
        debris->_characters.emplace_back(&runner->transform());
}

bool BrickDebris::OutOfSight(const engine::Camera& camera, const engine::Vector3& position,
                             const engine::Vector3& velocity) {
    const engine::Transform& eye = camera.transform();
    const engine::Quaternion turn = eye.rotation();
    const engine::Vector3 offset = position - eye.position();
    const float ahead = glm::dot(offset, turn * engine::math::Forward);
    if (ahead < -BehindCamera) return true;
    // How far the piece lies beyond the plane of the bottom edge of the view.
    const float half = camera.fieldOfView() * 0.5f * engine::math::Deg2Rad;
    const float up = glm::dot(offset, turn * engine::math::Up);
    const float belowView = -up * std::cos(half) - ahead * std::sin(half);
    return belowView > BelowView && velocity.y < -FallingSpeed;
}

int BrickDebris::WatchedCount() const {
    int count = 0;
    for (const Piece& piece : _pieces)
        if (piece.brick) ++count;
    return count;
}

bool BrickDebris::OutOfEveryonesWay(const engine::Vector3& position) const {
    for (const auto& character : _characters)
        if (const engine::Transform* t = character.Get();
            t && t->position().z - position.z < SettleBehind)
            return false;
    return true;
}

void BrickDebris::Update() {
    _sinceCheck += engine().time().deltaTime;
    if (_sinceCheck < CheckEverySeconds) return;
    Sweep(engine::Camera::Main(engine()));
    _sinceCheck = 0.0f;
}

void BrickDebris::Sweep(const engine::Camera* camera) {
    const float elapsed = _sinceCheck;
    std::size_t kept = 0;
    for (Piece& piece : _pieces) {
        Brick* brick = piece.brick.Get();
        if (!brick || brick->IsDestroyRequested()) continue;
        engine::Rigidbody* body = brick->Body();
        if (!body) continue;
        const engine::Vector3 position = body->position();
        const engine::Vector3 velocity = body->velocity();
        if (camera && OutOfSight(*camera, position, velocity)) {
            engine().Destroy(brick->gameObject());
            continue;
        }
        if (!brick->IsSettled()) {
            const engine::Vector3 spin = body->angularVelocity();
            const bool resting = glm::dot(velocity, velocity) < RestSpeed * RestSpeed &&
                                 glm::dot(spin, spin) < RestSpin * RestSpin;
            piece.still = resting ? piece.still + elapsed : 0.0f;
            if (piece.still >= SettleSeconds && OutOfEveryonesWay(position)) brick->Settle();
        } else {
            piece.still = 0.0f;
        }
        _pieces[kept++] = piece;
    }
    _pieces.resize(kept);
    if (_pieces.empty()) engine().Destroy(*this);
}

}  // namespace Obstacles::Brick_Wall
