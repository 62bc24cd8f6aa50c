/*
 * Takes the ControlSlider named in the scene data and binds it in the container under its IControl
 * interface, so receivers depend on the interface and not on the widget.
 */
#include "game/player/input/SliderInstaller.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/player/input/ControlSlider.h"

ENGINE_REGISTER_COMPONENT(GameInput::SliderInstaller)

namespace GameInput {

void SliderInstaller::Reflect(engine::Reflector& r) {
    r.Field("_controlSlider", _controlSlider);
}

void SliderInstaller::InstallBindings() {
    ControlSlider* slider = _controlSlider.Get();
    // An empty field is logged with the object's path and leaves IControl unbound.
    if (!slider) {
        engine::Debug::LogError(
            "SliderInstaller on {}: field _controlSlider names no "
            "ControlSlider; nothing steers the characters",
            gameObject().transform().Path());
        return;
    }
    container().BindInstance<IControl>(static_cast<IControl*>(slider));
}

}  // namespace GameInput
