#pragma once

#include "engine/core/Component.h"
#include "engine/render/EnvironmentSettings.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis. The renderer uses
// the first enabled one; without any, it lights the scene from a default direction.
class Light : public Component {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    bool shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }

    LightSettings Settings() const;

private:
    Color _color{1.0f, 0.97f, 0.90f, 1};
    float _intensity = 0.8f;
    bool _shadows = true;
    float _shadowStrength = 0.65f;
};

}  // namespace engine
