#pragma once

#include "engine/core/Object.h"
#include "engine/di/SceneInstaller.h"

namespace GameInput {

class ControlSlider;

// Publishes the level's slider as the IControl every character and the camera receive.
class SliderInstaller : public engine::di::SceneInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<ControlSlider> _controlSlider;
};

}  // namespace GameInput
