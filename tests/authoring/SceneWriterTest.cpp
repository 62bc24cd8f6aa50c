/*
 * Checks how an opened level is turned back into JSON: unedited parts keep their wording, and
 * edits appear as small changes. Tests open a scene, change the live objects directly instead of
 * through tool commands, and then compare the serialised text as JSON. Where a reading back
 * matters, the text goes to a second file, and snapshots of both documents must show no
 * differences. Template instances are expected to stay short, with changed parts as overrides,
 * except where overrides cannot express the change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "authoring/EditContext.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "authoring/SceneSnapshot.h"
#include "authoring/TemplateCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/ObjectCopier.h"
#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

using Authoring::LevelDocument;

class SceneWriterTest : public ToolFixture {
protected:
    // Returns null after recording the error, so every caller has to check the result.
    std::unique_ptr<LevelDocument> Open(const std::filesystem::path& file) {
        std::string error;
        auto document = LevelDocument::Open(assets(), file, error);
        EXPECT_TRUE(document) << error;
        return document;
    }
    // The text goes through a real file in the scenes folder, so it is loaded the same way as a
    // shipped scene.
    std::unique_ptr<LevelDocument> OpenText(const std::string& text) {
        const auto file = assets() / "scenes" / "Fixture.json";
        Write(file, text);
        return Open(file);
    }
    // The written file loads to the same objects and fields.
    void ExpectSameWhenReread(LevelDocument& document) {
        // A file of its own keeps the document's source file as it was.
        const auto file = assets() / "scenes" / "Reread.json";
        Write(file, document.Serialize());
        auto reread = Open(file);
        ASSERT_TRUE(reread);
        EXPECT_TRUE(reread->loadProblems().empty());
        // The snapshots compare the loaded objects, so two files that are worded differently but
        // load the same count as equal.
        const auto changes = Authoring::SceneSnapshot::Changes(
            Authoring::SceneSnapshot::Take(document), Authoring::SceneSnapshot::Take(*reread));
        EXPECT_TRUE(changes.empty()) << changes.front();
    }
    // Serialises the current state and parses it again, so the comparisons ignore spacing. Nothing
    // is saved, and a result taken before an edit does not follow it.
    static engine::Json Objects(LevelDocument& document) {
        return engine::Json::parse(document.Serialize())["objects"];
    }
};

// Every scene of the game: read and written without commands, it loads to the same objects
// and fields, and one normalising write makes the text stable.
TEST_F(SceneWriterTest, EverySceneSurvivesARoundTrip) {
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets() / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        ++scenes;
        SCOPED_TRACE(entry.path().filename().string());
        auto original = Open(entry.path());
        ASSERT_TRUE(original);
        EXPECT_TRUE(original->loadProblems().empty());
        // This text is the measure for stability: the scene's own file may be worded differently,
        // but writing the reread copy must give exactly this again.
        const std::string written = original->Serialize();

        const auto copy = assets() / "scenes" / ("Copy of " + entry.path().filename().string());
        Write(copy, written);
        auto reread = Open(copy);
        ASSERT_TRUE(reread);
        EXPECT_TRUE(reread->loadProblems().empty());
        const auto changes = Authoring::SceneSnapshot::Changes(
            Authoring::SceneSnapshot::Take(*original), Authoring::SceneSnapshot::Take(*reread));
        EXPECT_TRUE(changes.empty()) << changes.front();
        EXPECT_EQ(reread->Serialize(), written);
        // The copy is removed before the next scene, so copies do not pile up in the folder being
        // walked.
        std::filesystem::remove(copy);
    }
    // Guards against a pass over an empty or misplaced folder.
    EXPECT_GE(scenes, 5);
}

TEST_F(SceneWriterTest, TheFilesOwnLevelScenesAreWrittenBackByteForByte) {
    // These files have to be in the writer's own wording already, so here the text itself is
    // compared and not just what it loads to.
    for (const char* name : {"Level 1", "Level 2", "Level 3", "Sandbox"}) {
        SCOPED_TRACE(name);
        auto document = Open(scene(name));
        ASSERT_TRUE(document);
        EXPECT_EQ(document->Serialize(), Read(scene(name)));
    }
}

// The tests address the objects by their place in this list: 0 Environment, 1 Block, 2 Marker, 3
// Hero, 4 LevelCameras. Adding or moving an entry shifts those numbers. The cameras point at a
// part of Hero, which gives the removal test a reference to lose.
constexpr const char* Fixture = R"({"objects": [
  {"name": "Environment", "components": [{"type": "RenderEnvironment",
     "_settings": {"SkyTop": "#4f9cf0", "FogEnd": 150}}]},
  {"name": "Block", "scale": 2, "position": [0, 1, 5], "components": [
     {"type": "MeshRenderer", "_mesh": "Box", "_material": "materials/Road"},
     {"type": "BoxCollider", "_isTrigger": false}]},
  {"name": "Marker", "position": [1, 0, 9]},
  {"template": "Player", "name": "Hero", "position": [0, 0, 2]},
  {"template": "LevelCameras", "overrides": {"SimpleCamera": {"VirtualCamera": {
     "_follow": {"path": "Hero/CameraTarget"}, "_lookAt": {"path": "Hero/CameraTarget"}}}}}
]})";

TEST_F(SceneWriterTest, AnEditRewordsOnlyWhatChanged) {
    auto document = OpenText(Fixture);
    ASSERT_TRUE(document);
    engine::GameObject* block = Authoring::FindObject(document->scene(), "Block");
    ASSERT_TRUE(block);
    // Only z changes, from 5 to 7, so everything else on the block must come out as it was
    // written.
    block->transform().SetLocalPosition({0, 1, 7});
    const auto objects = Objects(*document);
    // Untouched wording stays: the colour as a hex text, the scale as one number, the
    // environment's partial settings.
    EXPECT_EQ(objects[0]["components"][0]["_settings"],
              engine::Json::parse(R"({"SkyTop": "#4f9cf0", "FogEnd": 150})"));
    EXPECT_EQ(objects[1]["scale"], 2);
    EXPECT_EQ(objects[1]["position"], engine::Json::parse("[0, 1, 7]"));
    EXPECT_EQ(objects[1]["components"][1],
              engine::Json::parse(R"({"type": "BoxCollider", "_isTrigger": false})"));
}

TEST_F(SceneWriterTest, TemplateInstancesStayInstances) {
    auto document = OpenText(Fixture);
    ASSERT_TRUE(document);
    engine::Scene& scene = document->scene();
    // A copy made by a command, the way components copy templates, is recognised.
    engine::GameObject* prototype = document->templates().Find("Player");
    ASSERT_TRUE(prototype);
    // The clone is made from the catalogue's prototype, and the writer has to find out by itself
    // that it is a Player.
    auto copy = engine::CloneObjectTree(document->engine(), *prototype);
    copy->transform().SetLocalPosition({0, 0, 12});
    // Ownership passes to Marker here, so the copy's pointer must not be used afterwards.
    Authoring::FindObject(scene, "Marker")->AttachChild(std::move(copy));
    // A field set on a part of an instance becomes an override.
    engine::GameObject* camera = Authoring::FindObject(scene, "LevelCameras/BossCamera");
    ASSERT_TRUE(camera);
    engine::Json priority = {{"_priority", 3}};
    // Reading JSON into the live component sets the field without going through a set command.
    document->context().Read(*camera->components()[0], priority);

    const auto objects = Objects(*document);
    EXPECT_EQ(objects[3], engine::Json::parse(
                              R"({"template": "Player", "name": "Hero", "position": [0, 0, 2]})"));
    // The position is relative to the parent: it stays [0, 0, 12], although Marker at [1, 0, 9]
    // puts the copy at [1, 0, 21] in the world.
    EXPECT_EQ(objects[2]["children"][0],
              engine::Json::parse(R"({"template": "Player", "position": [0, 0, 12]})"));
    const auto& overrides = objects[4]["overrides"];
    // The override holds the one changed field and no others, and the one the file already had for
    // SimpleCamera must remain beside it.
    EXPECT_EQ(overrides["BossCamera"]["VirtualCamera"], engine::Json::parse(R"({"_priority": 3})"));
    EXPECT_TRUE(overrides.contains("SimpleCamera"));
}

TEST_F(SceneWriterTest, APartsPlaceIsAnOverrideOfTheInstance) {
    auto document = OpenText(Fixture);
    ASSERT_TRUE(document);
    engine::GameObject* part =
        Authoring::FindObject(document->scene(), "LevelCameras/FinishCamera");
    ASSERT_TRUE(part);
    part->transform().SetLocalPosition({0, 5, 0});
    part->SetActive(false);
    const auto objects = Objects(*document);
    EXPECT_EQ(objects[4]["template"], "LevelCameras");
    // The comparison is exact: both changes appear, and none of the part's unchanged values is
    // written along with them.
    EXPECT_EQ(objects[4]["overrides"]["FinishCamera"],
              engine::Json::parse(R"({"active": false, "position": [0, 5, 0]})"));
    ExpectSameWhenReread(*document);
}

TEST_F(SceneWriterTest, AnInstanceAFileCannotDescribeIsWrittenOutInFull) {
    auto document = OpenText(Fixture);
    ASSERT_TRUE(document);
    // Overrides find a part by its name: a renamed part needs the whole object spelt out.
    engine::GameObject* part =
        Authoring::FindObject(document->scene(), "LevelCameras/FinishCamera");
    ASSERT_TRUE(part);
    part->SetName("EndCamera");
    const auto objects = Objects(*document);
    // The template key has to go, because a reader would otherwise build the parts from the
    // template with the old name.
    EXPECT_FALSE(objects[4].contains("template"));
    EXPECT_EQ(objects[4]["name"], "LevelCameras");
    // Written in full, the object lists all its children, including the two cameras that were not
    // touched.
    ASSERT_EQ(objects[4]["children"].size(), 3u);
    EXPECT_EQ(objects[4]["children"][2]["name"], "EndCamera");
    ExpectSameWhenReread(*document);
}

TEST_F(SceneWriterTest, AReferenceToARemovedObjectIsWrittenEmpty) {
    auto document = OpenText(Fixture);
    ASSERT_TRUE(document);
    // The object goes at once, and its CameraTarget with it, so the cameras' references have lost
    // their target by the time the scene is written.
    document->engine().DestroyImmediate(*Authoring::FindObject(document->scene(), "Hero"));
    const auto objects = Objects(*document);
    // With Hero gone, LevelCameras moves up from index 4 to 3.
    ASSERT_EQ(objects.size(), 4u);
    // The key stays with a null value; leaving it out would not say that the reference was
    // emptied.
    EXPECT_TRUE(objects[3]["overrides"]["SimpleCamera"]["VirtualCamera"]["_follow"].is_null());
}

TEST_F(SceneWriterTest, AFileTheLoaderComplainsAboutIsNotWritten) {
    auto document =
        OpenText(R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    // An unknown component type does not stop the file from opening; it is only noted as a load
    // problem.
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->loadProblems().empty());
    std::string error;
    // Saving is refused because the loaded scene may lack what the loader could not read, and
    // writing it would drop that from the file.
    EXPECT_FALSE(document->Save(error));
    EXPECT_NE(error.find("problem"), std::string::npos);
}

}  // namespace
}  // namespace authoring_test
