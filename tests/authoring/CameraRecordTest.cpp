/*
 * Checks that the camera commands write their offsets into the right entry of
 * CameraStaticData.json and leave the rest of the record alone. Each test runs commands on Level 1
 * through the fixture, then reads the record back, either parsed and looked up by camera type or
 * as plain text. The failing case also checks that the level file is untouched.
 */
#include <gtest/gtest.h>

#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

class CameraRecordTest : public ToolFixture {
protected:
    engine::Json Record() {
        return engine::Json::parse(Read(assets() / "StaticData" / "CameraStaticData.json"));
    }
    // Gives a null Json when no entry has the type; the record itself must have a _cameraPositions
    // list.
    static engine::Json Entry(const engine::Json& record, const std::string& type) {
        for (const auto& entry : record["_cameraPositions"])
            if (entry["TypeCamera"] == type) return entry;
        return nullptr;
    }
};

// The character's camera target stands 1.1 above its feet at the origin in the levels: the
// offset is the camera's place as seen from there, as the game applies it.
TEST_F(CameraRecordTest, SavesTheCameraPositionAsTheOffsetOfTheStartCamerasType) {
    const engine::Json before = Record();
    // The command is given once by its bare name and once with the record's name in front; both
    // forms must work in one script.
    auto result = Run("Level 1",
                      "SaveMinPositionToTarget 0 4.1 -5\n"
                      "CameraStaticData.SaveMaxPositionToTarget 0 8.1 -12\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const engine::Json after = Record();
    // The target's height is taken off: 4.1 - 1.1 = 3 here and 8.1 - 1.1 = 7 below. The target
    // stands at 0 in x and z, so those stay as given.
    EXPECT_EQ(Entry(after, "SimpleCamera")["MinPositionToTarget"],
              engine::Json::parse("[0, 3, -5]"));
    EXPECT_EQ(Entry(after, "SimpleCamera")["MaxPositionToTarget"],
              engine::Json::parse("[0, 7, -12]"));
    EXPECT_EQ(Entry(after, "BossCamera"), Entry(before, "BossCamera"));
    EXPECT_NE(result.out.find(
                  "~ record StaticData/CameraStaticData: _cameraPositions[0].MinPositionToTarget"),
              std::string::npos)
        << result.out;
}

TEST_F(CameraRecordTest, ABossLevelTunesTheBossCameraFromTheMainCamera) {
    // Without a position the main camera's place is taken: the template puts it at (0, 3.4, -6.2).
    auto result = Run("Level 1",
                      "set LevelCameras _bossLevel true\n"
                      "SaveMinPositionToTarget\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // 3.4 - 1.1 = 2.3. The flag set earlier in the same script already decides which entry is
    // written.
    EXPECT_EQ(Entry(Record(), "BossCamera")["MinPositionToTarget"],
              engine::Json::parse("[0, 2.3, -6.2]"));
}

TEST_F(CameraRecordTest, ARecordWithoutTheTypesEntryChangesNothing) {
    const auto file = assets() / "StaticData" / "CameraStaticData.json";
    // Only a FinishCamera entry is left, while Level 1 starts with the SimpleCamera, so the
    // command finds nowhere to write.
    Write(file,
          R"({"_cameraPositions": [{"TypeCamera": "FinishCamera"}], "_smoothingSpeed": 3.0})");
    const std::string before = Read(file);
    const std::string scene1 = Read(scene("Level 1"));
    auto result = Run("Level 1", "SaveMinPositionToTarget 0 1 2");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("has no entry in _cameraPositions for camera type SimpleCamera"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(Read(scene("Level 1")), scene1);
}

TEST_F(CameraRecordTest, TheRecordKeepsItsWordingWhereNothingChanged) {
    ASSERT_EQ(Run("Level 1", "SaveMinPositionToTarget 0 4.5 -6.2").status, 0);
    // Compared as text, because parsed JSON treats 3.0 and 3 as equal and would hide a change of
    // wording.
    const std::string text = Read(assets() / "StaticData" / "CameraStaticData.json");
    EXPECT_NE(text.find("\"_smoothingSpeed\": 3.0"), std::string::npos) << text;
    EXPECT_NE(text.find("        6.0,\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace authoring_test
