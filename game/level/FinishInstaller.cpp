/*
 * Publishes the scene's finish through the container, so other components can be handed it without
 * a reference of their own.
 */
#include "game/level/FinishInstaller.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Level::FinishInstaller)

namespace Level {

void FinishInstaller::Reflect(engine::Reflector& r) {
    r.Field("_finish", _finish);
}

void FinishInstaller::InstallBindings() {
    Finish* finish = _finish.Get();
    if (!finish) {
        engine::Debug::LogError(
            "FinishInstaller on {}: field _finish names no Finish; the level has no finish "
            "to hand out",
            gameObject().transform().Path());
        // Leaving here keeps a null finish from being bound.
        return;
    }
    container().BindInstance<Finish>(finish);
}

}  // namespace Level
