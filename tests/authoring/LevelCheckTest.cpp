/*
 * Runs the check command on levels and compares its exit status and report. The game's own levels
 * must pass with status 0, and each row of the table first edits Level 1 so that check must end
 * with status 1 and name the fault. The later tests need changes outside such a script, so they
 * write or copy scene files or static data before the run. A note alone leaves the status at 0.
 */
#include <gtest/gtest.h>

#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

class LevelCheckTest : public ToolFixture {};

TEST_F(LevelCheckTest, TheGamesLevelsPass) {
    for (const char* level : {"Level 1", "Level 2", "Level 3"}) {
        auto result = Run(level, "check");
        EXPECT_EQ(result.status, 0) << level << "\n" << result.out << result.err;
    }
}

// One way to spoil Level 1. The edits are commands, one or more lines of them, that run before
// check in the same script, so check sees the edited level without a second run.
struct Breakage {
    const char* what;
    const char* edits;
    const char* report;  // a line of the report, with object and field
};

class CheckFinds : public LevelCheckTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(CheckFinds, WhatWouldBreakPlay) {
    auto result = Run("Level 1", std::string(GetParam().edits) + "\ncheck\n");
    EXPECT_EQ(result.status, 1);
    // Looks for one line rather than the whole report, because a single edit can cause several.
    EXPECT_NE(result.out.find(GetParam().report), std::string::npos) << result.out;
}

// Some edits appear twice because they have two effects: emptying _cameras[2] leaves an empty
// entry and also a level without a FinishCamera, and each report has its own row. The rows on the
// road move the finish along z, to 80, past the road's end, and to -40, before its beginning, or
// put the character at 70, off the road.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckFinds,
    ::testing::Values(
        Breakage{"no finish", "remove Finish", "Level 1.json: no Finish"},
        Breakage{"no controller", "remove LevelController", "Level 1.json: no LevelController"},
        Breakage{"no slider", "remove SliderCanvas",
                 "SceneContext: field SliderInstaller._controlSlider: names no ControlSlider"},
        Breakage{"no slider at all", "remove SliderCanvas", "no size slider"},
        Breakage{"no cameras", "remove LevelCameras", "no CameraControl"},
        Breakage{"no main camera", "remove MainCamera", "no main Camera"},
        Breakage{
            "no finish camera", "set LevelCameras _cameras[2] none",
            "LevelCameras: field CameraControl._cameras: has no LevelCamera of type FinishCamera"},
        Breakage{"an empty camera entry", "set LevelCameras _cameras[2] none",
                 "LevelCameras: field CameraControl._cameras[2]: is empty"},
        Breakage{"no boss camera",
                 "set LevelCameras _bossLevel true\nset LevelCameras _cameras[1] none",
                 "has no LevelCamera of type BossCamera"},
        Breakage{"short road", "set Finish position 0 1.5 80", "m before the finish Finish"},
        Breakage{"finish behind", "set Finish position 0 1.5 -40", "stands before the road begins"},
        Breakage{"character off the road", "set Player position 0 0 70",
                 "Player: the character starts off the road"},
        Breakage{"gone reference", "remove Player",
                 "SceneContext: field PlayerInstaller._playerTemplate: refers to "
                 "{\"path\":\"Player\"}, which is gone"},
        Breakage{"no collider", "set Finish _collider none",
                 "Finish: field Finish._collider: names no trigger collider"}),
    [](const auto& info) {
        // The names must also differ from each other, since GoogleTest rejects duplicates within a
        // suite; a new row needs its own wording.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(LevelCheckTest, TwoFinishesAreOneTooMany) {
    auto level = engine::Json::parse(Read(scene("Level 1")));
    for (const auto& object : level["objects"])
        if (object.value("name", "") == "Finish") {
            auto second = object;
            second["name"] = "Finish2";
            // The reference goes by path, so the copy has to name its own object; left alone it
            // would still point to the collider of the first Finish.
            second["components"][1]["_collider"]["path"] = "Finish2";
            // Adding to the array can move its storage, which makes the loop's reference and
            // iterators invalid. That is why a copy is added and the loop is left right after.
            level["objects"].push_back(second);
            break;
        }
    Write(scene("Two"), level.dump(2));
    auto result = Run("Two", "check");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("2 finishes (Finish, Finish2)"), std::string::npos) << result.out;
}

TEST_F(LevelCheckTest, APrizeOfALevelWithoutASceneIsReported) {
    // Level prizes of the catalogue are for levels 2 and 3; level 2 is now one nobody built.
    Write(assets() / "StaticData" / "GameStaticData.json",
          R"({"InitScene": "Init", "Levels": ["Level 1", "Level 7", "Level 3"]})");
    // Level numbers count from 1, so level 2 is the second name in the list, "Level 7". The level
    // being checked is Level 1, yet the fault in the static data still makes the check fail.
    auto result = Run("Level 1", "check");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(
        result.out.find(
            "field StaticData/PlayerStaticData _skins[4]: the prize of level 2 is handed out in "
            "\"Level 7\", which has no scene file"),
        std::string::npos)
        << result.out;
}

TEST_F(LevelCheckTest, ALevelTheListDoesNotNameIsANoteNotAFault) {
    // The copy has the content of a level that passes, so only its name can cause the note.
    std::filesystem::copy_file(scene("Level 1"), scene("Bonus"));
    auto result = Run("Bonus", "check");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(
        result.out.find(
            "note: the level list (StaticData/GameStaticData Levels) does not name \"Bonus\""),
        std::string::npos)
        << result.out;
}

TEST_F(LevelCheckTest, WhatTheLoaderCouldNotReadIsReportedAndNotWritten) {
    auto level = engine::Json::parse(Read(scene("Level 1")));
    // Two things the loader cannot resolve: a template that does not exist and, below, a reference
    // to an object that is not in the level.
    level["objects"].push_back(engine::Json::parse(R"({"template": "Spaceship"})"));
    for (auto& object : level["objects"])
        if (object.value("name", "") == "SceneContext")
            object["components"][1]["_playerTemplate"]["path"] = "Hero";
    Write(scene("Broken"), level.dump(2));
    const std::string before = Read(scene("Broken"));
    // The edit of the Sun gives the run something to save. The file must still keep its exact
    // text, since a level that was read only in part could lose the rest when written back.
    auto result = Run("Broken", "set Sun _intensity 1\ncheck\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("when read: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("template \"Spaceship\" is not available"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("no object at path \"Hero\""), std::string::npos) << result.out;
    EXPECT_EQ(Read(scene("Broken")), before);
}

}  // namespace
}  // namespace authoring_test
