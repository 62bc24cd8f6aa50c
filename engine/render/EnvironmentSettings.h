#pragma once

#include "engine/core/Math.h"

namespace engine {

class Reflector;

// The look of the world around the objects: the sky behind them, the light that comes from
// everywhere (a hemisphere: sky colour from above, ground colour from below) and the fog
// that fades far objects into the horizon.
struct EnvironmentSettings {
    Color SkyTop{0.33f, 0.62f, 0.93f, 1};
    Color SkyHorizon{0.80f, 0.91f, 0.98f, 1};
    Color SkyBottom{0.93f, 0.90f, 0.84f, 1};  // below the horizon, where no ground is drawn
    Color AmbientSky{0.52f, 0.57f, 0.66f, 1};
    Color AmbientGround{0.34f, 0.31f, 0.28f, 1};
    float AmbientIntensity = 1.0f;
    bool Fog = true;
    Color FogColor{0.80f, 0.91f, 0.98f, 1};
    float FogStart = 40.0f;  // metres from the camera
    float FogEnd = 140.0f;

    void Reflect(Reflector& r);
};

// The one directional light (the sun).
struct LightSettings {
    Vector3 Direction{0.34f, -0.77f, 0.54f};  // where the light travels
    Color LightColor{1.0f, 0.97f, 0.90f, 1};
    float Intensity = 0.8f;
    bool Shadows = true;
    float ShadowStrength = 0.65f;  // 0: no darkening, 1: shadowed parts get ambient only
};

}  // namespace engine
