#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the picture is taken from: a camera pose in the world (looking along the rotation's
// forward axis, +z) and a perspective.
struct RenderView {
    Vector3 Position{0, 1, -10};
    Quaternion Rotation = math::Identity();
    float FieldOfView = 60.0f;  // vertical, degrees
    float Near = 0.3f;
    float Far = 300.0f;

    Vector3 Forward() const { return Rotation * math::Forward; }
    Vector3 Right() const { return Rotation * math::Right; }
    Vector3 Up() const { return Rotation * math::Up; }
    // World to eye space in OpenGL's convention (the eye looks down its -z axis).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
};

// A rectangle of a window or image in pixels, counted from the top-left corner.
struct ViewportRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const ViewportRect&) const = default;

    bool Contains(Vector2 windowPixel) const {
        return windowPixel.x >= X && windowPixel.x < X + Width && windowPixel.y >= Y &&
               windowPixel.y < Y + Height;
    }
    // A window pixel (top-left origin) as a point of a screen of `screenSize` shown in this
    // rectangle, with the origin at the lower-left and y up (the UI's screen coordinates).
    Vector2 ToScreen(Vector2 windowPixel, Vector2 screenSize) const {
        if (Width <= 0 || Height <= 0) return {0, 0};
        return {(windowPixel.x - X) * screenSize.x / Width,
                (Y + Height - windowPixel.y) * screenSize.y / Height};
    }
};

}  // namespace engine
