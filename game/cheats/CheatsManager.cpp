/*
 * Creates and removes the cheat panel, holding the content and the panel in static state that the
 * whole program shares. Initialize stores the content before looking for the template, so
 * Content() answers even when no panel could be built.
 */
#include "game/cheats/CheatsManager.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "game/cheats/CheatContent.h"
#include "game/cheats/CheatMenuCanvas.h"

namespace Module::CheatMenu {

void CheatsManager::Initialize(engine::Engine& engine, std::shared_ptr<CheatContent> newContent) {
    content = std::move(newContent);
    CheatMenuCanvas* prototype = CheatMenuCanvas::asset().Value(engine);
    if (!prototype) {
        engine::Debug::LogError("[Module.CheatMenu] No panel template under \"{}\"",
                                CheatMenuCanvas::asset().path);
        return;
    }
    CheatMenuCanvas* panel = engine.Instantiate(*prototype);
    cheatPanel = panel;
    if (panel) panel->Initialize(content);
}

void CheatsManager::Deinitialize() {
    // With no panel to destroy, this just clears the stored state.
    if (CheatMenuCanvas* panel = cheatPanel.Get()) panel->engine().Destroy(panel->gameObject());
    cheatPanel.Reset();
    content.reset();
}

}  // namespace Module::CheatMenu
