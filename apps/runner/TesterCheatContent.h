#pragma once

#include "game/cheats/CheatContent.h"

namespace engine {
class Engine;
}

// What testers get in the cheat menu of the runner (--cheats): everything owned, gems,
// a jump to any level of the list, an instant win or loss, the network switched off and on,
// the frame-time overlay, the game's speed and the sky's colour. The game itself hands the
// menu nothing.
class TesterCheatContent : public Module::CheatMenu::CheatContent {
public:
    explicit TesterCheatContent(engine::Engine& engine);

protected:
    void OnUnlockAll() override;

private:
    void AddGems(int gems);
    void JumpToLevel(int index);
    void ToggleFrameTimeOverlay();
};
