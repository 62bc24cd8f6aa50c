/*
 * Forwards progress and caption to a slider and a text, which also hold the shown values; either
 * may be absent.
 */
#include "game/ui/hud/LoadingScreen.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(LoadingScreen)

void LoadingScreen::Reflect(engine::Reflector& r) {
    r.Field("_loadBar", _loadBar);
    r.Field("_loadText", _loadText);
}

void LoadingScreen::SetProgress(float progress, const std::string& text) {
    if (_loadBar) _loadBar->SetValue(progress);
    if (_loadText) _loadText->SetText(text);
}
