/*
 * Keeps the physics load of a broken wall small by removing bricks nobody will see again and
 * freezing those at rest. Watch puts one component on the owner's object and adds the released
 * bricks to its list. Update then runs Sweep at a fixed interval, and Sweep destroys, settles or
 * keeps each entry and drops those whose brick or body is gone. Once the list is empty the
 * component removes itself.
 */
#include "game/level/obstacles/bricks/BrickDebris.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/level/obstacles/ViewPlacement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Brick_Wall::BrickDebris)

namespace Obstacles::Brick_Wall {

void BrickDebris::Watch(engine::GameObject& owner, const std::vector<engine::Ref<Brick>>& bricks) {
    auto* debris = owner.GetComponent<BrickDebris>();
    if (!debris) debris = owner.AddComponent<BrickDebris>();
    for (const auto& brick : bricks)
        if (Brick* b = brick.Get(); b && b->IsPhysical()) debris->_pieces.push_back({brick});
    debris->_characters = LevelRunners(owner.engine());
}

bool BrickDebris::OutOfSight(const engine::Camera& camera, const engine::Vector3& position,
                             const engine::Vector3& velocity) {
    const ViewPlacement placed = PlaceInView(camera, position);
    if (placed.ahead < -BehindCamera) return true;
    // Both halves must hold: a brick 5 m below the view but sinking at only 0.5 m/s is kept.
    return placed.belowBottom > BelowView && velocity.y < -FallingSpeed;
}

int BrickDebris::WatchedCount() const {
    int count = 0;
    for (const Piece& piece : _pieces)
        if (piece.brick) ++count;
    return count;
}

// Forward is +z. With a character at z 20, a brick at 18.6 is only 1.4 m behind and still in the
// way, while one at 18 is clear. Characters that no longer exist are skipped.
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
    // Cleared only after Sweep, which reads it as the time since the last check.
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
            // Two resting checks of 0.1 s reach SettleSeconds; one faster reading starts the count
            // again.
            piece.still = resting ? piece.still + elapsed : 0.0f;
            if (piece.still >= SettleSeconds && OutOfEveryonesWay(position)) brick->Settle();
        } else {
            // A settled brick that is woken must rest the full time again before it can settle.
            piece.still = 0.0f;
        }
        // Compacts in place: kept never runs ahead of the piece being read, so no unread entry is
        // overwritten.
        _pieces[kept++] = piece;
    }
    _pieces.resize(kept);
    if (_pieces.empty()) engine().Destroy(*this);
}

}  // namespace Obstacles::Brick_Wall
