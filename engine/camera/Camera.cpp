/*
 * Turns a camera's transform and lens values into view and projection matrices, and uses both to
 * convert between world points and viewport pixels. The two conversions go through the same
 * matrices, so they agree as long as the caller passes the same viewport size. Enabling registers
 * the camera with the engine's CameraBrain, which is also where the lookup of the main camera ends
 * up.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(engine::Camera)

namespace engine {

Camera* Camera::Main(Engine& engine) {
    auto* brain = engine.GetSystem<CameraBrain>();
    return brain ? brain->MainCamera() : nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Kept strictly between 0 and 180 degrees: the projection scales by the tangent of half the
    // angle, which degenerates at both ends.
    _fieldOfView = std::clamp(degrees, 1e-3f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    _nearClipPlane = std::max(1e-4f, distance);
}

void Camera::SetFarClipPlane(float distance) {
    // The projection divides by far minus near, so the two must never meet. With near at 0.3,
    // asking for 0.1 gives 0.301. The limit uses the near plane as it is now, so set that one
    // first.
    _farClipPlane = std::max(_nearClipPlane + 1e-3f, distance);
}

void Camera::Reflect(Reflector& r) {
    r.Field("_fieldOfView", _fieldOfView);
    r.Field("_nearClipPlane", _nearClipPlane);
    r.Field("_farClipPlane", _farClipPlane);
    r.Field("_main", _main);
    r.Field("_defaultBlend", _defaultBlend);
}

void Camera::OnEnable() {
    CameraBrain::Of(engine()).AddCamera(*this);
}

void Camera::OnDisable() {
    // Looks the brain up without creating it, unlike OnEnable, so that disabling never adds a
    // system.
    if (auto* brain = engine().GetSystem<CameraBrain>()) brain->RemoveCamera(*this);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is left out on purpose, so that view-space distances stay in world units.
    Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // Written as a negation so that NaN falls back to 1 as well as zero and negative values.
    if (!(aspect > 0.0f)) aspect = 1.0f;
    return glm::perspectiveLH_NO(_fieldOfView * math::Deg2Rad, aspect, _nearClipPlane,
                                 _farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& viewportSize) const {
    const float aspect = viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    // Clip w is the depth along the view axis; in the camera's own plane it is near zero and
    // cannot be divided by, so the viewport centre is returned.
    if (std::abs(clip.w) < 1e-6f) return {viewportSize.x * 0.5f, viewportSize.y * 0.5f, view.z};
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // Maps -1..1 to pixels: x = 0.5 in a viewport 800 wide gives 600.
    return {(x + 1.0f) * 0.5f * viewportSize.x, (y + 1.0f) * 0.5f * viewportSize.y, view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen, const Vector2& viewportSize) const {
    const float aspect = viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
    const float x = viewportSize.x > 0.0f ? screen.x / viewportSize.x * 2.0f - 1.0f : 0.0f;
    const float y = viewportSize.y > 0.0f ? screen.y / viewportSize.y * 2.0f - 1.0f : 0.0f;
    // Runs the projection backwards: the pixel, scaled to -1..1 (600 of 800 gives 0.5), is
    // unprojected at depth -1 and 1, and the ray joins the two points.
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    Vector4 nearPoint = inverse * Vector4(x, y, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(x, y, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.Origin = Vector3(nearPoint);
    ray.Direction = glm::normalize(Vector3(farPoint) - Vector3(nearPoint));
    return ray;
}

}  // namespace engine
