#pragma once

#include "engine/di/MonoInstaller.h"

class Hud;

// A scene-level way of providing the HUD: creates it from its template in this scene.
class HudInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Hud> _hud;
};
