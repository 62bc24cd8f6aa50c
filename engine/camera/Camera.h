#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// A camera: the view from its object's position and rotation through a perspective lens.
// The world is left-handed like the view: x right, y up, z forward into the screen. The
// camera flagged main is the one the game shows; the camera brain moves it to the live
// virtual camera and uses its blend time when the live camera changes.
class Camera : public Component {
public:
    // The first enabled camera flagged main, or null.
    static Camera* Main(Engine& engine);

    float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance);
    bool isMain() const { return _main; }
    void SetMain(bool main) { _main = main; }
    float defaultBlend() const { return _defaultBlend; }  // seconds
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds < 0 ? 0 : seconds; }

    // World to view space: the camera at the origin looking along +z, y up, x right.
    Matrix4 ViewMatrix() const;
    // View to clip space for a viewport of width / height `aspect`; depth -1 at the near
    // plane and 1 at the far plane.
    Matrix4 ProjectionMatrix(float aspect) const;
    // Pixels from the viewport's bottom-left corner, and in z the distance in front of the
    // camera along its view axis (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& viewportSize) const;
    // The ray from the near plane through a pixel (measured as above).
    Ray ScreenPointToRay(const Vector2& screen, const Vector2& viewportSize) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _main = true;
    float _defaultBlend = 2.0f;
};

}  // namespace engine
