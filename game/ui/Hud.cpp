/*
 * Hands out the loading screen reference and counts the calls to Initial, without reading the
 * progress passed in.
 */
#include "game/ui/Hud.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/ui/LoadingScreen.h"

ENGINE_REGISTER_COMPONENT(Hud)

void Hud::Reflect(engine::Reflector& r) {
    r.Field("_loadingScreen", _loadingScreen);
}

void Hud::Initial(Infrastructure::Services::PersistentProgress*) {
    ++_initialCount;
}

void Hud::ShowTutorial() {}
