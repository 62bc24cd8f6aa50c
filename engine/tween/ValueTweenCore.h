#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Back and elastic eases overshoot, so tweens interpolate without clamping.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Interpolate(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A value reached through a getter and a setter: read once when the tween starts, written
// every frame after.
template <class T>
class ValueTweenCore : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : TweenCore(duration, Ease::OutQuad),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _start(end) {}

protected:
    void Startup() override {
        if (_getter) _start = _getter();
    }
    void Apply(float t) override {
        if (_setter) _setter(Interpolate(_start, _end, t));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start;
};

}  // namespace engine::detail
