#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World convention: y is up, z is forward along the road, x is right; Euler angles in
// degrees, applied z first, then x, then y (a yaw-pitch-roll order suited to characters).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vector3 Right{1, 0, 0};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Forward{0, 0, 1};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b, float epsilon = 1e-5f);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);

// The exponential approach used for smooth following: one frame's step towards target.
float SmoothFollow(float current, float target, float rate, float deltaTime);
Vector3 SmoothFollow(const Vector3& current, const Vector3& target, float rate, float deltaTime);

Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);  // each angle in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees between two rotations
bool Approximately(const Vector3& a, const Vector3& b, float epsilon = 1e-4f);

}  // namespace math
}  // namespace engine
