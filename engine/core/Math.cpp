#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b, float epsilon) {
    return std::fabs(a - b) <= epsilon;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float SmoothFollow(float current, float target, float rate, float deltaTime) {
    return current + (target - current) * Clamp01(rate * deltaTime);
}

Vector3 SmoothFollow(const Vector3& current, const Vector3& target, float rate, float deltaTime) {
    return current + (target - current) * Clamp01(rate * deltaTime);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

static float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}

Vector3 ToEuler(const Quaternion& qIn) {
    // Inverse of Euler(): rotation = Ry * Rx * Rz. Worked in double, and with the roll taken
    // from the matrix with the yaw removed, so angles near straight up or down still read
    // back as the same rotation.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(qIn)));
    // m[col][row]: (row 1, col 2) carries -sin(x); (row 0, col 2) and (row 2, col 2) carry
    // sin(y)cos(x) and cos(y)cos(x).
    double cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    double x = std::atan2(-m[2][1], cosX);
    double y, z;
    if (cosX > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        double cy = std::cos(y), sy = std::sin(y);
        // Ry(-y) * rotation = Rx * Rz, whose first row is (cos z, -sin z, 0).
        double m00 = cy * m[0][0] - sy * m[0][2];
        double m01 = cy * m[1][0] - sy * m[1][2];
        z = std::atan2(-m01, m00);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    return {Wrap360(static_cast<float>(x) * Rad2Deg), Wrap360(static_cast<float>(y) * Rad2Deg),
            Wrap360(static_cast<float>(z) * Rad2Deg)};
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                 a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Identity();
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Right;
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z axes in world space
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

bool Approximately(const Vector3& a, const Vector3& b, float epsilon) {
    return glm::length(a - b) <= epsilon;
}

}  // namespace engine::math
