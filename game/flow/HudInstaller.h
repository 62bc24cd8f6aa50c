#pragma once

#include "engine/di/SceneInstaller.h"

class Hud;

// A scene-level way of providing the HUD: creates it from its template in this scene.
class HudInstaller : public engine::di::SceneInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Hud> _hud;
};
