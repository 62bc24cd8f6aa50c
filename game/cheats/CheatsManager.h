#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace Module::CheatMenu {

class CheatContent;
class CheatMenuCanvas;

// The module's one entry: hand it a content and the menu appears over the game. Nothing of
// the menu exists until a project does.
class CheatsManager {
public:
    // Builds the panel from the "CheatMenuCanvas" template in `engine`; without the template
    // the module stays without a canvas.
    static void Initialize(engine::Engine& engine, std::shared_ptr<CheatContent> content);
    static void Deinitialize();
    static CheatContent* Content() { return content.get(); }
    static CheatMenuCanvas* Panel() { return cheatPanel.Get(); }

private:
    static inline std::shared_ptr<CheatContent> content;
    static inline engine::Ref<CheatMenuCanvas> cheatPanel;
};

}  // namespace Module::CheatMenu
