#pragma once

#include "engine/core/Object.h"
#include "engine/di/SceneInstaller.h"
#include "game/level/Finish.h"

namespace Level {

// Makes the level's finish known to the scene's container, for the components that are
// handed it (the size slider).
class FinishInstaller : public engine::di::SceneInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Finish> _finish;
};

}  // namespace Level
