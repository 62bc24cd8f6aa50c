/*
 * Measures where a point lies relative to a camera's view and collects the transforms of the
 * level's runners. The placement comes from projecting the camera-to-point offset onto the
 * camera's own axes.
 */
#include "game/level/obstacles/ViewPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/player/movement/PlayerMovement.h"

namespace Obstacles {

ViewPlacement PlaceInView(const engine::Camera& camera, const engine::Vector3& position) {
    const engine::Transform& eye = camera.transform();
    const engine::Quaternion turn = eye.rotation();
    const engine::Vector3 offset = position - eye.position();
    ViewPlacement placed;
    placed.ahead = glm::dot(offset, turn * engine::math::Forward);
    // The field of view is a full angle in degrees, so it is halved here. At 60 degrees, a point
    // 10 ahead and 8 below gives 8 * 0.866 - 10 * 0.5, about 1.93 beyond the bottom edge.
    const float half = camera.fieldOfView() * 0.5f * engine::math::Deg2Rad;
    const float up = glm::dot(offset, turn * engine::math::Up);
    const float side = std::abs(glm::dot(offset, turn * engine::math::Right));
    // How far the point lies beyond the plane through the camera and an edge of the view.
    placed.belowBottom = -up * std::cos(half) - placed.ahead * std::sin(half);
    // Taking the larger of the two offsets tests all four edges of the square view at once.
    placed.beyondEdge =
        std::max(side, std::abs(up)) * std::cos(half) - placed.ahead * std::sin(half);
    return placed;
}

std::vector<engine::Ref<engine::Transform>> LevelRunners(engine::Engine& engine) {
    std::vector<engine::Ref<engine::Transform>> runners;
    for (auto* runner : engine.FindObjectsOfType<Player::PlayerMovement>())
        runners.emplace_back(&runner->transform());
    return runners;
}

}  // namespace Obstacles
