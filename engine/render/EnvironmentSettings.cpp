/*
 * Passes the sky, ambient and fog settings to the reflector, where the strings are the keys in the
 * data: changing one cuts off values stored under it.
 */
#include "engine/render/EnvironmentSettings.h"

#include "engine/data/Reflector.h"

namespace engine {

void EnvironmentSettings::Reflect(Reflector& r) {
    r.Field("SkyTop", SkyTop);
    r.Field("SkyHorizon", SkyHorizon);
    r.Field("SkyBottom", SkyBottom);
    r.Field("AmbientSky", AmbientSky);
    r.Field("AmbientGround", AmbientGround);
    r.Field("AmbientIntensity", AmbientIntensity);
    r.Field("Fog", Fog);
    r.Field("FogColor", FogColor);
    r.Field("FogStart", FogStart);
    r.Field("FogEnd", FogEnd);
}

}  // namespace engine
