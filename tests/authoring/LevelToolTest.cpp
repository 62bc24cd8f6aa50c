/*
 * Runs the level tool on scene files and checks its contract with the caller: exit status, printed
 * changes and what reaches the disk. A script is all or nothing, so a failing command also
 * discards the good ones before it, while queries and dry runs leave the file alone. The table of
 * failing calls drives one shared test, and each row names the text the error must contain. One
 * test goes further and loads a level built by commands in the game's own engine.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/PrefsStore.h"
#include "game/GameSetup.h"
#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

class LevelToolTest : public ToolFixture {};

// One row of the table: a label that becomes the test's name, the commands to run, and a piece of
// the expected error.
struct FailingCall {
    const char* what;
    const char* script;
    const char* reason;  // the one line names the object or field
};

// WithParamInterface adds only the parameter, because the fixture already brings the test base
// class.
class BadCommand : public LevelToolTest, public ::testing::WithParamInterface<FailingCall> {};

TEST_P(BadCommand, LeavesTheFileByteForByteUnchanged) {
    const auto file = scene("Level 1");
    const std::string before = Read(file);
    // A good command first: its change must not reach the file either.
    auto result = Run("Level 1", std::string("set Sun _intensity 0.9\n") + GetParam().script);
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_EQ(Read(file), before);
    // A refused run must not leave a temporary file beside the scene either.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
}

// Each script runs after the good Sun command, so its first line is the second command of the run.
// That is why "new" is refused here for its position, while as a first command it is refused
// because the level exists.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadCommand,
    ::testing::Values(
        FailingCall{"unknown field", "set Sun _brightness 2", "Sun: no field _brightness"},
        FailingCall{"wrong type", "set Sun _intensity bright",
                    "field Light._intensity: expected a number"},
        FailingCall{"whole number", "set LevelCameras/SimpleCamera _priority 1.5",
                    "_priority: expected a whole number"},
        FailingCall{"bad enum", "set LevelCameras/SimpleCamera _typeCamera Drone", "_typeCamera"},
        FailingCall{"missing reference", "set Finish _collider Nowhere",
                    "no object at path \"Nowhere\""},
        FailingCall{"vector", "set Sun rotation 1 2", "field rotation: expected three numbers"},
        FailingCall{"missing object", "remove Road/Nothing", "no object \"Road/Nothing\""},
        FailingCall{"missing template", "place Spaceship at 0 0 0", "no template \"Spaceship\""},
        FailingCall{"missing marker", "place Player at Road/Nowhere", "no object \"Road/Nowhere\""},
        FailingCall{"taken name", "rename Road/Module1 Module3", "already called \"Module3\""},
        FailingCall{"unknown command", "paint Road red", "unknown command \"paint\""},
        FailingCall{"check fails", "remove Finish\ncheck", "problem(s) would break play"},
        FailingCall{"new on an old level", "new", "only the first command"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite. "wrong type" becomes "wrong_type".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(LevelToolTest, EachCommandPrintsWhatItChanged) {
    // The commands build on each other: the last one finds its object only under the name given by
    // the rename.
    auto result = Run("Level 1",
                      "set Sun _intensity 0.9\n"
                      "set Environment _settings.FogEnd 160\n"
                      "rename FinishLook Gate\n"
                      "place Player at Road/Module3 as Ghost\n"
                      "remove Gate/Banner\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // A rename is reported as one object gone and another come, hence the pair for FinishLook and
    // Gate. Only the presence of each line is tested, not the order.
    for (const char* line : {"~ Sun: Light._intensity: 0.85 -> 0.9",
                             "~ Environment: RenderEnvironment._settings.FogEnd: 150 -> 160",
                             "- FinishLook", "+ Gate", "+ Ghost", "- Gate/Banner", "wrote "})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

TEST_F(LevelToolTest, AQueryAloneWritesNothing) {
    const auto file = scene("Level 1");
    // The time stamp also catches a rewrite with identical bytes, which comparing the text would
    // miss.
    const auto stamp = std::filesystem::last_write_time(file);
    auto result = Run("Level 1", "list\nlist LevelCameras/SimpleCamera\ncheck\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    EXPECT_NE(result.out.find("FollowOffset: [0,3.4,-6.2]"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("wrote"), std::string::npos);
}

TEST_F(LevelToolTest, AMissingSceneOrAnOldOneForNewIsRefused) {
    // A scene that is not there gives status 2, as against 1 for a command that is refused.
    EXPECT_EQ(Run("Level 99", "list").status, 2);
    const std::string before = Read(scene("Level 1"));
    auto result = Run("Level 1", "new");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("already exists"), std::string::npos);
    EXPECT_EQ(Read(scene("Level 1")), before);
}

TEST_F(LevelToolTest, ALevelBuiltFromACommandFileLoadsInTheGameAndPassesCheck) {
    // The spare player is placed and removed within the same script, so a later command must be
    // able to find an object that no file holds yet.
    auto built = Run("Built",
                     "new\n"
                     "# three modules after the start one, the finish on the last\n"
                     "AddModule\n"
                     "AddModule\n"
                     "AddModule\n"
                     "SetFinish\n"
                     "place Player at 0 0 0 as Spare\n"
                     "remove Spare\n"
                     "set Sun _intensity 0.9\n"
                     "check\n");
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    ASSERT_TRUE(std::filesystem::exists(scene("Built")));

    // The second run starts from the saved file, so its check judges what was written and not the
    // level still in memory.
    auto again = Run("Built", "check");
    EXPECT_EQ(again.status, 0) << again.out;

    // The game's own loader reads it without a word of complaint.
    engine::EngineOptions options;
    options.assetsDir = assets();
    options.prefs = engine::PrefsStore::InMemory();
    engine::Engine game(std::move(options));
    // The capture has to exist before the scene is loaded, or the loader's messages would be
    // missed.
    engine::LogCapture capture;
    game.scenes().SetProjectContext(Game::ProjectContextTemplate);
    game.scenes().LoadFirstScene("Built");
    ASSERT_NE(game.scenes().activeScene(), nullptr);
    for (const auto& line : capture.Lines())
        EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
    // Repeated names are told apart by a number, so finding this one shows that the added modules
    // survived both writing and loading.
    EXPECT_NE(game.Find("Road/RoadModule (3)"), nullptr);
}

TEST_F(LevelToolTest, ADryRunWritesNothing) {
    Authoring::LevelToolOptions options;
    options.assetsDir = assets();
    options.scene = "Level 1";
    options.dryRun = true;
    options.commands = Authoring::SplitCommandArguments({"set", "Sun", "_intensity", "0.5"});
    const std::string before = Read(scene("Level 1"));
    std::ostringstream out, err;
    // Status 0 matters as much as the unchanged file: the command is carried out and accepted, and
    // just not saved.
    EXPECT_EQ(Authoring::LevelTool(std::move(options)).Run(out, err), 0);
    EXPECT_EQ(Read(scene("Level 1")), before);
}

}  // namespace
}  // namespace authoring_test
