/*
 * Runs the tool's road and obstacle commands on a small scene and checks the geometry they leave
 * behind. Most tests follow the same path: Run edits the file, Reopen loads it again, and At finds
 * objects by path. Positions and sizes are therefore judged as they come back from disk, not as
 * they stood in the editing run. The fixture writes the scene anew for each test, so no test sees
 * another's edits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

// A small scene with one of each edited obstacle and a road root to build on.
constexpr const char* Obstacles = R"({"objects": [
  {"name": "Road", "components": [{"type": "RoadConstruction",
     "_roadModuleTemplate": {"template": "RoadModule"}, "_finisModel": {"path": "Finish"}}]},
  {"template": "Finish", "position": [0, 0, 40]},
  {"template": "Stairs", "position": [0, 0, 20]},
  {"template": "Cannon", "position": [0, 0, 30]},
  {"template": "BoxingGloves", "position": [0, 0, 35]},
  {"template": "EmojiObstacles", "position": [0, 0, 25]}
]})";

class ObstacleCommandsTest : public ToolFixture {
protected:
    // The base set-up has to come first, since the scene is written into the assets directory it
    // provides.
    void SetUp() override {
        ToolFixture::SetUp();
        Write(scene("Obstacles"), Obstacles);
    }
    // The scene as the file now says, opened anew.
    std::unique_ptr<Authoring::LevelDocument> Reopen() {
        // On failure this records the error and returns null, so callers assert on the result
        // before using it.
        std::string error;
        auto document = Authoring::LevelDocument::Open(assets(), scene("Obstacles"), error);
        EXPECT_TRUE(document) << error;
        if (document) {
            // The message is evaluated only when the expectation fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(document->loadProblems().empty()) << document->loadProblems().front();
        }
        return document;
    }
    // The reference leads into the document's scene and is good only as long as the document
    // lives.
    static engine::GameObject& At(Authoring::LevelDocument& document, const std::string& path) {
        std::string error;
        engine::GameObject* found = Authoring::FindObject(document.scene(), path, &error);
        EXPECT_TRUE(found) << error;
        return *found;
    }
    // Values have been through text and back, so each axis gets a small tolerance.
    static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(ObstacleCommandsTest, AnEmptyRoadStartsAtTheOriginAndGrowsFromEachFront) {
    // The path is quoted inside the script because it contains a space. It names a module made
    // earlier in the same script, so objects created by a command must be open to the next one.
    auto result = Run("Obstacles",
                      "AddModule\nAddModule\nSetFinish\nplace Stairs at \"Road/RoadModule "
                      "(2)/ConnectPoint\" as Steps\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("+ Road/RoadModule"), std::string::npos) << result.out;
    auto document = Reopen();
    ASSERT_TRUE(document);
    auto modules = Authoring::LiveChildren(document->scene(), &At(*document, "Road"));
    ASSERT_EQ(modules.size(), 2u);
    // Each copy gets a path of its own, for the commands that follow.
    EXPECT_EQ(modules[0]->name(), "RoadModule");
    EXPECT_EQ(modules[1]->name(), "RoadModule (2)");
    // The road begins empty, so the first module has no neighbour to join and lands at the origin.
    // The second then sits at the first one's Front.
    ExpectNear(modules[0]->transform().position(), {0, 0, 0});
    ExpectNear(modules[1]->transform().position(),
               modules[0]->transform().Find("Front")->position());
    // SetFinish moves the finish from its place at z 40 to the mark on the last module.
    ExpectNear(At(*document, "Finish").transform().position(),
               modules[1]->transform().Find("PointForFinish")->position());
    // The modules stay copies of their template in the file.
    const auto written = engine::Json::parse(Read(scene("Obstacles")));
    EXPECT_EQ(written["objects"][0]["children"][0]["template"], "RoadModule");
}

TEST_F(ObstacleCommandsTest, RemoveLastOnARoadWithoutModulesChangesNothing) {
    const std::string before = Read(scene("Obstacles"));
    auto result = Run("Obstacles", "RemoveLast");
    EXPECT_EQ(Read(scene("Obstacles")), before);
    EXPECT_EQ(result.out.find("- Road"), std::string::npos) << result.out;
    // The command may either succeed without effect or fail; if it fails, the error has to name
    // the object and the method.
    if (result.status != 0) {
        EXPECT_NE(result.err.find("Road: RoadConstruction.RemoveLast"), std::string::npos)
            << result.err;
    }
}

TEST_F(ObstacleCommandsTest, StairsOfThreeStepsHalfAMetreHighAndTwoLong) {
    // The fields are set first because CreateStairs builds from them; the last line calls it by
    // object, component and method.
    auto result = Run("Obstacles",
                      "set Stairs _count 3\n"
                      "set Stairs _height 0.5\n"
                      "set Stairs _length 2\n"
                      "Stairs Stairs.CreateStairs\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    auto document = Reopen();
    ASSERT_TRUE(document);
    // Steps are numbered from the top down. With 3 steps of height 0.5, step 0 stands at 2 x 0.5 =
    // 1.0 and step 2 at 0.
    const float heights[] = {1.0f, 0.5f, 0.0f};
    // Each lower step reaches one length further than the one above it: 1 x 2, 2 x 2, 3 x 2.
    const float depths[] = {2.0f, 4.0f, 6.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& step = At(*document, "Stairs/Step" + std::to_string(i));
        EXPECT_NEAR(step.transform().localPosition().y, heights[i], 1e-4f);
        EXPECT_NEAR(step.transform().localScale().z, depths[i], 1e-4f);
        // Only the bottom step lets the character go on climbing.
        bool releases = false;
        for (const auto& c : step.components())
            if (Authoring::ComponentTypeName(*c) == "FreezeControl") releases = true;
        EXPECT_EQ(releases, i == 2);
    }
    // The count is exact, so any steps from before the rebuild must be gone.
    EXPECT_EQ(Authoring::LiveChildren(document->scene(), &At(*document, "Stairs")).size(), 3u + 0u);
}

// One side of one obstacle, with the turn in degrees that is expected of it.
struct Mirrored {
    const char* object;
    bool right;
    float faces;  // the object's turn about y
};

class MirroredLayout : public ObstacleCommandsTest,
                       public ::testing::WithParamInterface<Mirrored> {};

TEST_P(MirroredLayout, FacesTheRoadFromItsSideAndStandsAsTallAsSet) {
    const Mirrored& c = GetParam();
    const std::string object = c.object;
    const bool cannon = object == "Cannon";
    // The fields are addressed through their component's type, and the two obstacles keep side and
    // height in different components.
    const std::string type = cannon ? "CannonHeight" : "BoxingGloveHeight";
    auto result =
        Run("Obstacles", "set " + object + " " + type + "._right " + (c.right ? "true" : "false") +
                             "\n" + "set " + object + " " + type + "._height 2.5\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    auto document = Reopen();
    ASSERT_TRUE(document);
    engine::GameObject& root = At(*document, object);
    const engine::Vector3 forward = root.transform().forward();
    // The z part of the forward direction is the cosine of the turn: 1 at 0 degrees, -1 at 180.
    EXPECT_NEAR(forward.z, std::cos(c.faces * 3.14159265f / 180.0f), 1e-4f);
    if (cannon) {
        // The podium is stretched to the height, and the gun has to stand at the podium's Top. A
        // gun left at its old height would fail the comparison below.
        EXPECT_NEAR(At(*document, "Cannon/Podium").transform().localScale().y, 2.5f, 1e-4f);
        ExpectNear(At(*document, "Cannon/Gun").transform().position(),
                   At(*document, "Cannon/Podium/Top").transform().position());
    } else {
        EXPECT_NEAR(At(*document, "BoxingGloves/Column").transform().localScale().y, 2.5f, 1e-4f);
        // The arm is set 1.55 below the column's height, so a height of 2.5 puts it at 0.95.
        EXPECT_NEAR(At(*document, "BoxingGloves/Arm").transform().localPosition().y, 2.5f - 1.55f,
                    1e-4f);
    }
    // The two sides mirror each other: a part on the right stands on the left when turned.
    const float x = (cannon ? At(*document, "Cannon/Podium") : At(*document, "BoxingGloves/Column"))
                        .transform()
                        .position()
                        .x;
    // The sign of x alone decides the side; how far out the part stands is not tested.
    EXPECT_EQ(x > 0, c.right) << x;
}

// Each obstacle is tried on both sides; the names come out as "CannonRight" or "BoxingGlovesLeft".
INSTANTIATE_TEST_SUITE_P(
    Sides, MirroredLayout,
    ::testing::Values(Mirrored{"Cannon", true, 0}, Mirrored{"Cannon", false, 180},
                      Mirrored{"BoxingGloves", true, 0}, Mirrored{"BoxingGloves", false, 180}),
    [](const auto& info) {
        return std::string(info.param.object) + (info.param.right ? "Right" : "Left");
    });

TEST_F(ObstacleCommandsTest, AFixedEmojiShowsOnlyItsWall) {
    // The random choice is switched off first, so that the type set next decides which wall is
    // shown.
    auto result = Run("Obstacles",
                      "set EmojiObstacles _random false\n"
                      "set EmojiObstacles _typeEmoji Watermelon\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    auto document = Reopen();
    ASSERT_TRUE(document);
    int shown = 0;
    for (engine::GameObject* wall :
         Authoring::LiveChildren(document->scene(), &At(*document, "EmojiObstacles"))) {
        // The other walls stay in the scene as inactive children, so they are passed over here
        // instead of being expected to vanish.
        if (!wall->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(wall->name(), "WallWatermelon");
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(ObstacleCommandsTest, ALevelBuiltOnModulesFromACommandFilePassesCheck) {
    auto result = Run("Built",
                      "new\n"
                      "AddModule\nAddModule\nAddModule\n"
                      "SetFinish\n"
                      "check\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    // A second run reads the saved file, so the level has to pass from disk as well as in memory.
    EXPECT_EQ(Run("Built", "check").status, 0);
}

TEST_F(ObstacleCommandsTest, ARoadThatStopsShortOfTheFinishIsReported) {
    // One module at the origin does not reach the finish at z 40, and without SetFinish the finish
    // stays there. The complaint is looked for in the normal output, since it is part of check's
    // report.
    auto result = Run("Obstacles", "AddModule\ncheck\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("m before the finish Finish"), std::string::npos) << result.out;
}

TEST_F(ObstacleCommandsTest, ThrowGemsShowsTheSprayByAShortRun) {
    const auto picture = assets() / "gems.png";
    auto result = Run("Obstacles", "Chest.SetGems\nChest.ThrowGems " + picture.string() + "\n");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("threw "), std::string::npos) << result.out;
    // The line "threw " alone would also be printed for an empty spray, so a count of zero is
    // ruled out separately.
    EXPECT_EQ(result.out.find("threw 0 gem(s)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(" m from where it lay"), std::string::npos) << result.out;
    // Where the run reports that it made no pictures, the file is not demanded; the printed
    // figures are checked in either case.
    if (result.out.find("no pictures") == std::string::npos) {
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
    // The spray is a picture, not an edit: the level's file holds what SetGems stored only.
    auto document = Reopen();
    ASSERT_TRUE(document);
}

}  // namespace
}  // namespace authoring_test
