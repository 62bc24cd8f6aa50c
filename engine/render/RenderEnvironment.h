#pragma once

#include "engine/core/Component.h"
#include "engine/render/EnvironmentSettings.h"

namespace engine {

// Authors a scene's sky, ambient light and fog: {"type": "RenderEnvironment", "_settings":
// {"SkyTop": "#58a6ee", "FogEnd": 120, ...}}. The renderer uses the first enabled one, or
// its own defaults when the scene has none.
class RenderEnvironment : public Component {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    const EnvironmentSettings& settings() const { return _settings; }
    void SetSettings(const EnvironmentSettings& settings) { _settings = settings; }

private:
    EnvironmentSettings _settings;
};

}  // namespace engine
