#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Engine;
class Transform;
}  // namespace engine

namespace Obstacles {

// Where a point lies against a camera's view, for pieces that stop mattering once the view
// has left them (rubble, spent cannonballs). Distances in metres.
struct ViewPlacement {
    float ahead = 0.0f;        // along the view, in front of the camera (negative: behind it)
    float belowBottom = 0.0f;  // beyond the plane of the view's bottom edge (negative: inside)
    float beyondEdge = 0.0f;   // beyond the nearest edge of a square view as tall as the view
};
ViewPlacement PlaceInView(const engine::Camera& camera, const engine::Vector3& position);

// The transforms of the level's runners (the player's character and a boss), which are
// there from the level's start.
std::vector<engine::Ref<engine::Transform>> LevelRunners(engine::Engine& engine);

}  // namespace Obstacles
