/*
 * Checks how the loader picks the next level, reports progress and switches scenes in the running
 * game. SetUp starts the game and waits for "Level 1", so each test begins with that scene active
 * and with the loader taken from the game's services. Loading is followed frame by frame through
 * the HUD's loading screen, the active scene's name and the callback.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/hud/LoadingScreen.h"
#include "tests/support/GameFixture.h"

namespace {

using Infrastructure::SceneLoader;

class SceneLoaderTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        ASSERT_TRUE(TickUntilScene("Level 1"));
        loader = Service<SceneLoader>();
        ASSERT_NE(loader, nullptr);
    }
    // The loader's list is authored; tests swap in lists of their own.
    void SetLevels(std::vector<std::string> levels) {
        // The accessor gives a const reference, so the cast is what lets a test replace the list
        // in place; the loader sees it at its next lookup.
        const_cast<StaticData::GameStaticData&>(loader->GameStaticData()).Levels = std::move(levels);
    }
    // Registers a scene with no objects, so names such as "B" can be loaded without a scene file.
    void AddEmptyScene(const std::string& name) {
        t->scenes().AddSceneData(name, engine::Json::parse(R"({"objects":[]})"));
    }
    void ActivateScene(const std::string& name) {
        AddEmptyScene(name);
        t->scenes().LoadScene(name);
        // The switch is complete after this frame, not when LoadScene returns.
        t.Tick();
        ASSERT_EQ(t->scenes().GetActiveSceneName(), name);
    }
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, NextLevelFollowsTheListAndStartsOver) {
    // "B" in A, B, C leads to "C", and "C" at the end wraps round to "A". "Init" is not in the
    // list and leads to the first entry. In A, B, A, C the last "A" is at index 2, so "C" follows;
    // the first match would have given "B".
    struct Case {
        std::vector<std::string> levels;
        std::string active;
        std::string next;
    } cases[] = {
        {{"A", "B", "C"}, "B", "C"},
        {{"A", "B", "C"}, "C", "A"},
        {{"A", "B", "C"}, "Init", "A"},
        {{"A"}, "A", "A"},
        {{"A", "B", "A", "C"}, "A", "C"},  // the last match decides
    };
    for (const auto& c : cases) {
        SetLevels(c.levels);
        ActivateScene(c.active);
        EXPECT_EQ(loader->GetNextLevel(), c.next) << "from " << c.active;
    }
}

TEST_F(SceneLoaderTest, LevelNumberIsTheOneBasedPlaceInTheList) {
    StaticData::GameStaticData data;
    data.Levels = {"Level 1", "Level 2", "Level 2"};
    EXPECT_EQ(data.GetLevelNumber("Level 1"), 1);
    // Here the first match counts, unlike in GetNextLevel: "Level 2" stands at places 2 and 3 and
    // gives 2. An unknown name gives 0, which is no valid place.
    EXPECT_EQ(data.GetLevelNumber("Level 2"), 2);
    EXPECT_EQ(data.GetLevelNumber("Nowhere"), 0);
    EXPECT_EQ(data.GetCountLevels(), 3);
}

TEST_F(SceneLoaderTest, LoadingTheActiveSceneCallsBackAtOnceAndShowsNothing) {
    bool called = false;
    loader->Load("Level 1", [&] { called = true; });
    // Checked before any tick: the callback runs inside Load itself.
    EXPECT_TRUE(called);
    auto* screen = Service<Hud>()->LoadingScreen();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    t.Tick(3);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");
}

TEST_F(SceneLoaderTest, ProgressMapsToTheBarAndTheCaption) {
    // The bar is the load progress divided by 0.9 and capped at 1: 0.45 / 0.9 = 0.5, while 1.0 /
    // 0.9 would pass 1 and is held there.
    struct Case {
        float load;
        float bar;
        const char* text;
    } cases[] = {{0.0f, 0.0f, "Loading 0%"},
                 {0.45f, 0.5f, "Loading 50%"},
                 {0.9f, 1.0f, "Loading 100%"},
                 {1.0f, 1.0f, "Loading 100%"}};
    for (const auto& c : cases) {
        float bar = SceneLoader::BarValue(c.load);
        EXPECT_FLOAT_EQ(bar, c.bar);
        EXPECT_EQ(SceneLoader::LoadingText(bar), c.text);
    }
}

TEST_F(SceneLoaderTest, LoadShowsTheLoadingScreenUntilTheSceneIsActive) {
    auto* screen = Service<Hud>()->LoadingScreen();
    bool loaded = false;
    loader->Load("Level 2", [&] { loaded = true; });
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(screen->ShownText(), "Loading 0%");
    t.Tick();  // the data is read: 0.9
    // The caption reaches 100% one frame before the scene is active, so a full bar does not yet
    // mean loaded.
    EXPECT_EQ(screen->ShownText(), "Loading 100%");
    EXPECT_FALSE(loaded);
    t.Tick();  // the scene activates
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 2");
    EXPECT_EQ(t->targetFrameRate(), 60);
}

TEST_F(SceneLoaderTest, RestartNeverShowsTheLoadingScreen) {
    auto* screen = Service<Hud>()->LoadingScreen();
    bool reloaded = false;
    loader->RestartScene([&] { reloaded = true; });
    // Looks at the screen before each tick, so even a single frame of it would be caught; four
    // frames are the most a restart may take.
    for (int i = 0; i < 4 && !reloaded; ++i) {
        EXPECT_FALSE(screen->gameObject().activeSelf());
        t.Tick();
    }
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");
}

TEST_F(SceneLoaderTest, AMissingSceneFallsBackToTheFirstLevel) {
    engine::LogCapture log;
    // The null callback has to be accepted on the fallback path too.
    loader->Load("Level 404", nullptr);
    EXPECT_TRUE(TickUntilScene("Level 1", 5));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "There is no scene \"Level 404\""), 1);
}

}  // namespace
