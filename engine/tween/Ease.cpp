/*
 * Maps a time fraction to a progress value, with one closed formula per curve. Evaluate settles
 * both ends first and then chooses by enum value; the bounce curves share OutBounce, mirrored or
 * halved as needed. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine::Easing {

namespace {

// Sets how far the back curves leave 0..1: InBack dips to about -0.1 and OutBack peaks at about
// 1.1.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness, shifted so that neighbours meet. At t = 1/2.75 the first
// gives 1, and the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = math::Pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        // The first half is InQuad at double speed and half height, the second its mirror image;
        // both give 0.5 at t = 0.5, so there is no jump.
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            // Just above t = 0 this is 2^-10, about 0.001; the exact 0 comes from the early
            // return.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack: {
            constexpr float c3 = BackOvershoot + 1.0f;
            return c3 * t * t * t - BackOvershoot * t * t;
        }
        case Ease::OutBack: {
            constexpr float c3 = BackOvershoot + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is raised: a dip of about 0.2
            // halves to the 0.1 of InBack.
            constexpr float c2 = BackOvershoot * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) +
                          2.0f) /
                             2.0f;
        }
        case Ease::InElastic: {
            // One swing takes 0.3 of the time, since 10 * 0.3 * c4 is a full 2 * pi.
            constexpr float c4 = 2.0f * pi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * pi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * pi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c5)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * c5)) /
                                      2.0f +
                                  1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 this gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

}  // namespace engine::Easing
