/*
 * Creates the HUD from its template and binds that instance in the scene's container; without a
 * template nothing is bound.
 */
#include "game/flow/HudInstaller.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/ui/hud/Hud.h"

ENGINE_REGISTER_COMPONENT(HudInstaller)

void HudInstaller::Reflect(engine::Reflector& r) { r.Field("_hud", _hud); }

void HudInstaller::InstallBindings() {
    if (!_hud) return;
    container().BindInstance<Hud>(container().InstantiatePrefabForComponent(*_hud));
}
