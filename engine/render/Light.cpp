/*
 * Tracks the light with the Renderer while it is enabled and packs its current state into a
 * LightSettings on request. Without a Renderer system, enabling and disabling do nothing.
 */
#include "engine/render/Light.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(engine::Light)

namespace engine {

void Light::Reflect(Reflector& r) {
    r.Field("_color", _color);
    r.Field("_intensity", _intensity);
    r.Field("_shadows", _shadows);
    r.Field("_shadowStrength", _shadowStrength);
}

void Light::OnEnable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Track(*this);
}

void Light::OnDisable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Untrack(*this);
}

LightSettings Light::Settings() const {
    LightSettings s;
    // Read from the transform on each call, so turning the object turns the light.
    s.Direction = transform().forward();
    s.LightColor = _color;
    s.Intensity = _intensity;
    s.Shadows = _shadows;
    s.ShadowStrength = _shadowStrength;
    return s;
}

}  // namespace engine
