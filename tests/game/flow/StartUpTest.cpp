/*
 * Drives the game from its first scene to a playable level, and checks which level loads, what is
 * saved and what happens when a save or a scene is damaged. Saved records, replaced scene data and
 * the level to play first are put in place before StartGame, because the states that read them
 * already run inside that call. The tests then tick until the wanted scene is active and read the
 * outcome from the progress service, the preferences, the interface and the captured log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/PerformanceMonitor.h"
#include "engine/runtime/Resources.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadProgressState.h"
#include "game/flow/states/LoadSceneState.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/hud/LoadingScreen.h"
#include "tests/support/GameFixture.h"

namespace {

using Infrastructure::Services::PersistentProgress;
using Infrastructure::States::GameStateMachine;
using Infrastructure::States::LoadSceneState;

class StartUpTest : public support::GameFixture {};

TEST_F(StartUpTest, FirstRunStartsANewProgressAtLevelOneAndSavesNothing) {
    // Captured from before the start, since the state lines compared at the end are logged while
    // StartGame runs.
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
    // Reaching a level writes no record; the retry test further down sees one appear when
    // LoadSceneState is entered again.
    EXPECT_FALSE(t->prefs().HasKey("Progress"));

    // Lines are kept in the order they were logged, and the whole list is compared, so an extra,
    // repeated or swapped state fails as well as a missing one.
    std::vector<std::string> states;
    for (const auto& line : log.Lines())
        if (line.Text.rfind("State: ", 0) == 0) states.push_back(line.Text);
    EXPECT_EQ(states, (std::vector<std::string>{"State: BootstrapState", "State: LoadProgressState",
                                                "State: LoadSceneState \"Level 1\""}));
}

TEST_F(StartUpTest, TheSavedLevelIsTheOneThatLoads) {
    // The number 8 is not the place of Level 3 in the list, so a start that chose its scene by
    // number would end up somewhere else.
    t->prefs().SetString(
        "Progress",
        R"({"GameData":{"Level":"Level 3","LevelNumber":8,"GemsCount":250,"Sound":false}})");
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 3"));
    auto& data = Service<PersistentProgress>()->Progress()->GameData;
    EXPECT_EQ(data.LevelNumber, 8);
    EXPECT_EQ(data.GemsCount, 250);
}

// A level played first (the runner's --level) moves the progress in play, not the saved one.
struct PlayFirstCase {
    const char* saved;  // the saved record, or nullptr for a first run
    const char* first;
    const char* level;  // the progress in play once it loaded
    int number;
};
class PlayFirstTest : public support::GameFixture,
                      public ::testing::WithParamInterface<PlayFirstCase> {};

TEST_P(PlayFirstTest, IsTheLevelInPlayWithinTheSavedCycleAndNothingIsSaved) {
    const PlayFirstCase& c = GetParam();
    if (c.saved) t->prefs().SetString("Progress", c.saved);
    // Read back from the store before the start, so the last check compares what the store
    // returned then with what it returns now.
    const std::string before = c.saved ? t->prefs().GetString("Progress") : "";
    // Must come before StartGame: the progress is loaded inside that call, and by its end the
    // level has been chosen.
    Infrastructure::States::LoadProgressState::PlayFirst(c.first);
    StartGame();
    ASSERT_TRUE(TickUntilScene(c.first));
    auto& data = Service<PersistentProgress>()->Progress()->GameData;
    EXPECT_EQ(data.Level, c.level);
    EXPECT_EQ(data.LevelNumber, c.number);
    // Works both ways: a first run must not create a record, and an existing one must not vanish.
    ASSERT_EQ(t->prefs().HasKey("Progress"), c.saved != nullptr);
    if (c.saved) {
        EXPECT_EQ(t->prefs().GetString("Progress"), before);
    }
}

// Level 5 with number 25 is the fifth level of the second pass through a list of twenty, 20 + 5.
// Playing Level 8 first stays in that pass and gives 20 + 8 = 28; Level 2 steps back within it to
// 22 and does not move on to 42. A first run has no finished pass, so Level 8 is simply number 8.
constexpr const char* SavedFifthOfCycleTwo = R"({"GameData":{"Level":"Level 5","LevelNumber":25}})";
INSTANTIATE_TEST_SUITE_P(
    StartUp, PlayFirstTest,
    ::testing::Values(PlayFirstCase{nullptr, "Level 8", "Level 8", 8},
                      PlayFirstCase{SavedFifthOfCycleTwo, "Level 8", "Level 8", 28},
                      PlayFirstCase{SavedFifthOfCycleTwo, "Level 2", "Level 2", 22},
                      PlayFirstCase{SavedFifthOfCycleTwo, "Level 5", "Level 5", 25},
                      // Not a level of the list: it plays, and the number stays where it was.
                      PlayFirstCase{SavedFifthOfCycleTwo, "Gallery Beams", "Gallery Beams", 25}));

TEST_F(StartUpTest, EnteringLoadSceneStateSavesFirstAndInitialisesTheHudEachTime) {
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    auto* machine = Service<GameStateMachine>();
    auto* hud = Service<Hud>();
    // Later checks are relative to this count, so each Enter below has to add exactly one.
    int initials = hud->InitialCount();
    EXPECT_EQ(initials, 1);

    // A retry: the same name reloads the active scene without the loading screen.
    machine->Enter<LoadSceneState, std::string>("Level 1");
    EXPECT_TRUE(t->prefs().HasKey("Progress")) << "leaving the state saves the progress";
    // No frame has passed since Enter, so the interface must have been initialised inside the
    // call.
    EXPECT_EQ(hud->InitialCount(), initials + 1);
    EXPECT_FALSE(hud->LoadingScreen()->gameObject().activeSelf());
    t.Tick(3);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");

    // Another name loads behind the loading screen.
    Service<PersistentProgress>()->Progress()->GameData.GemsCount = 77;
    machine->Enter<LoadSceneState, std::string>("Level 2");
    EXPECT_TRUE(hud->LoadingScreen()->gameObject().activeSelf());
    // The 77 gems were set only in memory. Finding them in the stored text before a frame passes
    // shows that Enter itself saves, ahead of the new scene.
    EXPECT_NE(t->prefs().GetString("Progress").find("\"GemsCount\":77"), std::string::npos);
    EXPECT_EQ(hud->InitialCount(), initials + 2);
    ASSERT_TRUE(TickUntilScene("Level 2"));
}

TEST_F(StartUpTest, ServicesAndInterfaceSurviveSceneChanges) {
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    auto* hud = Service<Hud>();
    // A plain pointer cannot tell whether its object was destroyed, so the reference is what gives
    // the answer after the scene change.
    engine::Ref<Hud> hudRef(hud);
    Service<GameStateMachine>()->Enter<LoadSceneState, std::string>("Level 2");
    ASSERT_TRUE(TickUntilScene("Level 2"));
    EXPECT_TRUE(hudRef.IsAlive());
    // A second one would mean that loading a level had added a bootstrapper beside the one that
    // survived.
    EXPECT_EQ(t->FindObjectsOfType<Infrastructure::GameBootstrapper>(true).size(), 1u);
}

TEST_F(StartUpTest, NoPerformanceMonitorUnlessAskedFor) {
    StartGame();
    // Looked for in two ways, because a monitor could exist among the objects without being
    // registered as a service.
    EXPECT_EQ(Service<engine::PerformanceMonitor>(), nullptr);
    EXPECT_EQ(t->FindObjectOfType<engine::PerformanceMonitor>(true), nullptr);
}

TEST_F(StartUpTest, AGameStartedInALevelGoesThroughInitOnce) {
    // Level 2 is only where the run begins. It gives way to Init, and from there the level comes
    // from the progress, which on a first run names Level 1.
    StartGame("Level 2");
    ASSERT_TRUE(TickUntilScene("Init", 3));
    ASSERT_TRUE(TickUntilScene("Level 1"));
    // The level's runner that starts now finds the game started and does nothing.
    t.Tick(10);
    // Another pass through Init during those ten frames would have changed the scene.
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 1");
}

TEST_F(StartUpTest, ABrokenSavedProgressIsKeptAndTheGameStillStarts) {
    t->prefs().SetString("Progress", "not json at all");
    engine::LogCapture log;
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    // The unreadable text sits under a key of its own, so a later save under Progress does not
    // overwrite it.
    EXPECT_EQ(t->prefs().GetString("Progress.unreadable"), "not json at all");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Progress.unreadable"), 1);
}

// A saved or authored level that cannot be played must not strand the player on an empty
// sky: the next loadable level of the list plays, and it becomes the level of the state and
// of the progress, so a retry reloads it and the next level follows it.
struct FallbackCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits, as googletest requires.
    const char* name;
    std::string savedLevel;  // empty: no saved progress
    // Scenes whose data is replaced before the start, so that loading them fails.
    std::vector<std::string> broken;
    const char* plays;
    // Text that has to appear in a warning or an error.
    const char* logged;
};

class StartUpFallbackTest : public support::GameFixture,
                            public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(StartUpFallbackTest, TheNextLoadableLevelPlaysAndBecomesTheLevel) {
    const FallbackCase& c = GetParam();
    if (!c.savedLevel.empty())
        t->prefs().SetString("Progress",
                             R"({"GameData":{"Level":")" + c.savedLevel + R"(","LevelNumber":4}})");
    // The value is valid JSON, a bare string, so it is reading it as a scene that fails and not
    // the parsing of text.
    for (const auto& level : c.broken) t->scenes().AddSceneData(level, engine::Json("not a scene"));
    engine::LogCapture log;
    StartGame();
    ASSERT_TRUE(TickUntilScene(c.plays));
    // The cases differ in how severe their message is, so either level is accepted and the text
    // decides.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged) ||
                log.Contains(engine::LogLevel::Warning, c.logged));
    EXPECT_EQ(Service<PersistentProgress>()->Progress()->GameData.Level, c.plays);
    // The cast gives null when another state is active, which the assertion turns into a failure
    // before the name is read.
    auto* state = dynamic_cast<LoadSceneState*>(Service<GameStateMachine>()->ActiveState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->SceneName(), std::optional<std::string>(c.plays));
    EXPECT_FALSE(t->quitRequest());
    // The loading screen says why for a moment, then lets the level play.
    t.TickSeconds(3.0f);
    EXPECT_FALSE(Service<Hud>()->LoadingScreen()->gameObject().activeSelf());
    // A retry of the level that plays reloads it in place.
    Service<GameStateMachine>()->Enter<LoadSceneState, std::string>(c.plays);
    // A different name loads behind the loading screen. If the state still held the broken level's
    // name, this retry would count as such a change and the screen would show.
    EXPECT_FALSE(Service<Hud>()->LoadingScreen()->gameObject().activeSelf());
    t.Tick(3);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), c.plays);
}

// The search runs forward and wraps: with Level 19 saved and both 19 and 20 broken, it passes the
// end of the list and plays Level 1. A name that is no playable level, such as Level 404 or Init,
// also leads to Level 1. The name of 251 characters is answered by a repair of the saved progress.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFallbackTest,
    ::testing::Values(
        FallbackCase{"DamagedFirstLevel",
                     "",
                     {"Level 1"},
                     "Level 2",
                     "Scene \"Level 1\" could not be loaded"},
        FallbackCase{"TwoDamagedLevels",
                     "Level 19",
                     {"Level 19", "Level 20"},
                     "Level 1",
                     "loading \"Level 1\" instead"},
        FallbackCase{"RemovedLevel", "Level 404", {}, "Level 1", "There is no scene \"Level 404\""},
        FallbackCase{"StartSceneAsLevel", "Init", {}, "Level 1", "is the start scene, not a level"},
        FallbackCase{"NameTooLongForAFile",
                     std::string(251, 'L'),
                     {},
                     "Level 1",
                     "The saved progress was repaired"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, TheLoadingScreenSaysWhichLevelCouldNotBeLoaded) {
    t->scenes().AddSceneData("Level 1", engine::Json("not a scene"));
    StartGame();
    bool said = false;
    // The text is read after each frame and remembered, because it need not still be shown when
    // Level 2 arrives. The limit of ten frames makes a level that never comes fail the test
    // instead of hanging it.
    for (int i = 0; i < 10 && t->scenes().GetActiveSceneName() != "Level 2"; ++i) {
        t.Tick();
        said = said || Service<Hud>()->LoadingScreen()->ShownText().find(
                           "Level 1 could not be loaded") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

TEST_F(StartUpTest, WithNoLoadableLevelTheRunEndsWithStatusOneAndOneLine) {
    auto list = t->resources().Load<StaticData::GameStaticData>("StaticData/GameStaticData");
    ASSERT_TRUE(list);
    // Goes through the game's own list, so no level is left to fall back on however long the list
    // is. The wait below grows with it: twenty levels would give 10 + 3 * 20 = 70 frames.
    for (const std::string& level : list->Levels)
        t->scenes().AddSceneData(level, engine::Json("not a scene"));
    engine::LogCapture log;
    StartGame();
    // Each damaged level costs about three frames before the next is tried.
    t.Tick(10 + 3 * static_cast<int>(list->Levels.size()));
    // An optional holding 1 also differs from an empty one, so this fails too when no end was
    // requested.
    EXPECT_EQ(t->quitRequest(), std::optional<int>(1));
    // Every level fails on its own, yet the closing message must come once for the whole run.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No level can be loaded"), 1);
}

class DamagedStartSceneTest : public support::GameFixture,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedStartSceneTest, EndsTheRunWithStatusOneNamingTheFile) {
    // An empty array stands where the start scene's object should be.
    t->scenes().AddSceneData("Init", engine::Json::array());
    engine::LogCapture log;
    StartGame(GetParam());
    // No frame is ticked first: the request must be there when StartGame returns.
    EXPECT_EQ(t->quitRequest(), std::optional<int>(1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Init.json; the game cannot start"), 1);
}

// A run that begins in Level 2 still has to pass through Init, so the damaged start scene ends it
// as well.
INSTANTIATE_TEST_SUITE_P(FirstScenes, DamagedStartSceneTest, ::testing::Values("Init", "Level 2"));

}  // namespace
