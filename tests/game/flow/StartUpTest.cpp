#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/PerformanceMonitor.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadSceneState.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/hud/LoadingScreen.h"
#include "tests/support/GameFixture.h"

namespace {

using Infrastructure::Services::PersistentProgress;
using Infrastructure::States::GameStateMachine;
using Infrastructure::States::LoadSceneState;

class StartUpTest : public support::GameFixture {};

TEST_F(StartUpTest, FirstRunStartsANewProgressAtLevelOneAndSavesNothing) {
    engine::LogCapture log;
    StartGame();
    // Init is active when the bootstrapper awakes, so the machine reaches LoadSceneState
    // within the start, without a frame passing.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "State: LoadSceneState \"Level 1\""));
    auto* progress = Service<PersistentProgress>()->Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GameData.Level, "Level 1");
    EXPECT_EQ(progress->GameData.LevelNumber, 1);
    EXPECT_EQ(progress->GameData.GemsCount, 0);
    EXPECT_TRUE(progress->GameData.Sound);
    ASSERT_TRUE(TickUntilScene("Level 1"));
    EXPECT_FALSE(t->prefs().HasKey("Progress"));

    std::vector<std::string> states;
    for (const auto& line : log.Lines())
        if (line.Text.rfind("State: ", 0) == 0) states.push_back(line.Text);
    EXPECT_EQ(states, (std::vector<std::string>{"State: BootstrapState", "State: LoadProgressState",
                                                "State: LoadSceneState \"Level 1\""}));
}

TEST_F(StartUpTest, TheSavedLevelIsTheOneThatLoads) {
    t->prefs().SetString(
        "Progress",
        R"({"GameData":{"Level":"Level 3","LevelNumber":8,"GemsCount":250,"Sound":false}})");
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 3"));
    auto& data = Service<PersistentProgress>()->Progress()->GameData;
    EXPECT_EQ(data.LevelNumber, 8);
    EXPECT_EQ(data.GemsCount, 250);
}

TEST_F(StartUpTest, EnteringLoadSceneStateSavesFirstAndInitialisesTheHudEachTime) {
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    auto* machine = Service<GameStateMachine>();
    auto* hud = Service<Hud>();
    int initials = hud->InitialCount();
    EXPECT_EQ(initials, 1);

    // A retry: the same name reloads the active scene without the loading screen.
    machine->Enter<LoadSceneState, std::string>("Level 1");
    EXPECT_TRUE(t->prefs().HasKey("Progress")) << "leaving the state saves the progress";
    EXPECT_EQ(hud->InitialCount(), initials + 1);
    EXPECT_FALSE(hud->LoadingScreen()->gameObject().activeSelf());
    t.Tick(3);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");

    // Another name loads behind the loading screen.
    Service<PersistentProgress>()->Progress()->GameData.GemsCount = 77;
    machine->Enter<LoadSceneState, std::string>("Level 2");
    EXPECT_TRUE(hud->LoadingScreen()->gameObject().activeSelf());
    EXPECT_NE(t->prefs().GetString("Progress").find("\"GemsCount\":77"), std::string::npos);
    EXPECT_EQ(hud->InitialCount(), initials + 2);
    ASSERT_TRUE(TickUntilScene("Level 2"));
}

TEST_F(StartUpTest, ServicesAndInterfaceSurviveSceneChanges) {
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    auto* hud = Service<Hud>();
    engine::Ref<Hud> hudRef(hud);
    Service<GameStateMachine>()->Enter<LoadSceneState, std::string>("Level 2");
    ASSERT_TRUE(TickUntilScene("Level 2"));
    EXPECT_TRUE(hudRef.IsAlive());
    EXPECT_EQ(t->FindObjectsOfType<Infrastructure::GameBootstrapper>(true).size(), 1u);
}

TEST_F(StartUpTest, NoPerformanceMonitorUnlessAskedFor) {
    StartGame();
    EXPECT_EQ(Service<engine::PerformanceMonitor>(), nullptr);
    EXPECT_EQ(t->FindObjectOfType<engine::PerformanceMonitor>(true), nullptr);
}

TEST_F(StartUpTest, AGameStartedInALevelGoesThroughInitOnce) {
    StartGame("Level 2");
    ASSERT_TRUE(TickUntilScene("Init", 3));
    ASSERT_TRUE(TickUntilScene("Level 1"));
    // The level's runner that starts now finds the game started and does nothing.
    t.Tick(10);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");
}

TEST_F(StartUpTest, ABrokenSavedProgressIsKeptAndTheGameStillStarts) {
    t->prefs().SetString("Progress", "not json at all");
    engine::LogCapture log;
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    EXPECT_EQ(t->prefs().GetString("Progress.unreadable"), "not json at all");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Progress.unreadable"), 1);
}

}  // namespace
