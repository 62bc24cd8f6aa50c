/*
 * Remembers the last progress and caption it was given, drawing nothing itself.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(LoadingScreen)

void LoadingScreen::SetProgress(float progress, const std::string& text) {
    _shownProgress = progress;
    _shownText = text;
}
