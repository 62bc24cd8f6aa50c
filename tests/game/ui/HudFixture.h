#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/ui/hud/Hud.h"
#include "tests/support/GameFixture.h"

namespace support {

// The real game started on a saved progress, with the real HUD, played through its widgets.
class HudFixture : public GameFixture {
protected:
    // Starts the game on a progress at `level` (a scene of the list or a test scene).
    void StartAt(const std::string& level, int levelNumber = 1, int gems = 0, bool sound = true) {
        t->prefs().SetString("Progress", "{\"GameData\":{\"Level\":\"" + level +
                                             "\",\"LevelNumber\":" + std::to_string(levelNumber) +
                                             ",\"GemsCount\":" + std::to_string(gems) +
                                             ",\"Sound\":" + (sound ? "true" : "false") + "}}");
        StartGame();
        ASSERT_TRUE(TickUntilScene(level));
        t.Tick(2);
        hud = Service<Hud>();
        ASSERT_NE(hud, nullptr);
    }
    Data::GameData& Data() {
        return Service<Infrastructure::Services::PersistentProgress>()->Progress()->GameData;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = ui.Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) { return ui.ReadText(path).value_or("<none>"); }
    // Clicks a widget like a finger and waits until the click has been delivered.
    bool Click(const std::string& path) {
        if (!ui.Click(path)) return false;
        for (int i = 0; i < 10 && engine::ui::UISystem::Of(t.engine()).HasQueuedInput(); ++i)
            t.Tick();
        return true;
    }

    engine::ui::UIDriver ui{t.engine()};
    Hud* hud = nullptr;
};

}  // namespace support
