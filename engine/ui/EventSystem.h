#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// The input dispatcher of a scene: while an enabled EventSystem is active somewhere in the
// loaded scenes, the UI system delivers pointer and keyboard input to the widgets; without
// one the input is dropped (with a warning). Keep one per scene, or one that survives loads.
class EventSystem : public Component {
public:
    // How far (in canvas units) a press must move before it counts as a drag. A press that
    // moved that far never clicks.
    float pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(float threshold);

    void Reflect(Reflector& r) override;
    // The UI system keeps which event system is current; these tell it to look again.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Changed();
    float _pixelDragThreshold = 10;
};

}  // namespace engine::ui
