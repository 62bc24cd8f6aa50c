#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/SceneManager.h"
#include "engine/di/Container.h"
#include "game/GameSetup.h"
#include "game/flow/GameRunner.h"
#include "tests/support/TestEngine.h"

namespace support {

// The real game on a headless engine with the real assets and an in-memory store.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { Infrastructure::GameRunner::ResetForTests(); }

    void StartGame(const std::string& firstScene = Game::StartScene) {
        Game::StartGame(t.engine(), firstScene);
    }
    template <class T>
    T* Service() {
        return t->projectContainer().TryResolve<T>();
    }
    // Ticks until the active scene is `name` (at most `maxFrames` frames).
    bool TickUntilScene(const std::string& name, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (t->scenes().GetActiveSceneName() == name) return true;
            t.Tick();
        }
        return t->scenes().GetActiveSceneName() == name;
    }

    TestEngine t;
};

}  // namespace support
