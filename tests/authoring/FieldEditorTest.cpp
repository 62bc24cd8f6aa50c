/*
 * Checks that FieldEditor turns words into the value of a component's field, or says why it
 * cannot. Each test opens a level as a LevelDocument, finds an object by its path, calls Set and,
 * on success, reads the component back as JSON through the document's context. Set returns an
 * empty string on success and the reason otherwise. The table covers kinds of values and failures;
 * the two tests after it cover nested fields and names shared by two components.
 */
#include <gtest/gtest.h>

#include <map>

#include "authoring/EditContext.h"
#include "authoring/FieldEditor.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

// One call of Set and its outcome. The value is split at spaces into the words that Set receives,
// and expectedField has the form Component.field, which tells the test where to read the result.
struct SetCase {
    const char* object;
    const char* field;
    const char* value;
    const char* expectedField;  // the written field to look at ("" when it must fail)
    const char* expected;       // its JSON after the set, or the reason of the failure
};

using FieldEditing = ToolFixture;

class FieldEditorTest : public ToolFixture, public ::testing::WithParamInterface<SetCase> {};

// Cuts at every single space, so two in a row would give an empty word, and an empty text gives no
// words. At the last word end is npos; end - at is then a very large count, which substr cuts down
// to what remains, and at moves to the end to finish the loop.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find(' ', at);
        words.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return words;
}

TEST_P(FieldEditorTest, ChecksTheValueAgainstTheFieldsType) {
    const SetCase& c = GetParam();
    std::string error;
    auto document = Authoring::LevelDocument::Open(assets(), scene("Level 1"), error);
    ASSERT_TRUE(document) << error;
    engine::GameObject* object = Authoring::FindObject(document->scene(), c.object);
    ASSERT_TRUE(object);
    const std::string why = Authoring::FieldEditor(*document).Set(*object, c.field, Split(c.value));
    if (std::string(c.expectedField).empty()) {
        // The expected text needs to be only a part of the reason, so a row can name just the
        // words that matter.
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
        return;
    }
    ASSERT_EQ(why, "");
    const std::string field = c.expectedField;
    // "Light._intensity" is cut at its first dot into the component type "Light" and the key
    // "_intensity".
    const auto dot = field.find('.');
    const std::string type = field.substr(0, dot);
    for (const auto& component : object->components()) {
        if (Authoring::ComponentTypeName(*component) != type) continue;
        engine::Json written = document->context().Write(*component);
        engine::Json value = written[field.substr(dot + 1)];
        EXPECT_EQ(value, engine::Json::parse(c.expected)) << value.dump();
        return;
    }
    // Reached when no component has the type, so a row that names a wrong one fails instead of
    // passing unchecked.
    ADD_FAILURE() << "no component " << type;
}

// The first eight rows must succeed and the other ten must fail with a reason. A vector may come
// as three words or as one bracketed list, and "none" empties a reference, which reads back as
// null. The row for _cameras[1] changes one element but compares the whole list, so it also shows
// that the neighbours stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldEditorTest,
    ::testing::Values(
        SetCase{"Sun", "_intensity", "0.5", "Light._intensity", "0.5"},
        SetCase{"Sun", "Light._shadows", "false", "Light._shadows", "false"},
        SetCase{"LevelCameras/SimpleCamera", "FollowOffset", "0 2.5 -4",
                "FollowOffsetBody.FollowOffset", "[0, 2.5, -4]"},
        SetCase{"LevelCameras/SimpleCamera", "FollowOffset", "[1,2,3]",
                "FollowOffsetBody.FollowOffset", "[1, 2, 3]"},
        SetCase{"LevelCameras/SimpleCamera", "_typeCamera", "BossCamera", "LevelCamera._typeCamera",
                "\"BossCamera\""},
        SetCase{"LevelCameras/SimpleCamera", "_follow", "Road/Start", "VirtualCamera._follow",
                R"({"path": "Road/Start"})"},
        SetCase{"LevelCameras/SimpleCamera", "_follow", "none", "VirtualCamera._follow", "null"},
        SetCase{
            "LevelCameras", "_cameras[1]", "LevelCameras/SimpleCamera", "CameraControl._cameras",
            R"([{"path": "LevelCameras/SimpleCamera"}, {"path": "LevelCameras/SimpleCamera"}, {"path": "LevelCameras/FinishCamera"}])"},
        SetCase{"Sun", "_intensity", "strong", "", "expected a number"},
        SetCase{"LevelCameras/SimpleCamera", "_priority", "2.5", "", "expected a whole number"},
        SetCase{"LevelCameras/SimpleCamera", "FollowOffset", "1 2", "", "FollowOffset"},
        SetCase{"LevelCameras/SimpleCamera", "_typeCamera", "Drone", "", "one of the names"},
        SetCase{"LevelCameras/SimpleCamera", "_follow", "Road/Nowhere", "",
                "no object at path \"Road/Nowhere\""},
        SetCase{"LevelCameras", "_cameras[7]", "Road/Start", "", "has no element [7]"},
        SetCase{"Environment", "_settings.Haze", "1", "", "has no field Haze"},
        SetCase{"Sun", "_speed", "1", "", "no field _speed"},
        SetCase{"Road/Start", "_isTrigger", "x", "", "expected true or false"},
        SetCase{"Sun", "rotation", "a b c", "", "expected three numbers"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FieldEditing, ANestedValueIsSetInsideItsField) {
    std::string error;
    auto document = Authoring::LevelDocument::Open(assets(), scene("Level 1"), error);
    ASSERT_TRUE(document) << error;
    engine::GameObject* env = Authoring::FindObject(document->scene(), "Environment");
    // The dotted name leads into the structure, so one member is changed without giving the
    // others.
    ASSERT_EQ(Authoring::FieldEditor(*document).Set(*env, "_settings.FogEnd", {"200"}), "");
    // Reads the object's first component, which has to be the one that holds _settings.
    const auto settings = document->context().Write(*env->components()[0])["_settings"];
    EXPECT_EQ(settings["FogEnd"], 200.0);
    EXPECT_EQ(settings["FogStart"], 45.0);  // the rest of the structure stays
}

TEST_F(FieldEditing, AFieldOfTwoComponentsMustBeNamedWithItsComponent) {
    // A lamp post: a shape and a light, both with a _color.
    Write(scene("Lamp"), R"({"objects": [{"name": "Lamp", "components": [
        {"type": "MeshRenderer", "_mesh": "Cylinder"}, {"type": "Light"}]}]})");
    std::string error;
    auto document = Authoring::LevelDocument::Open(assets(), scene("Lamp"), error);
    ASSERT_TRUE(document) << error;
    engine::GameObject* lamp = Authoring::FindObject(document->scene(), "Lamp");
    Authoring::FieldEditor editor(*document);
    // The bare name fits both components, so Set must refuse it and list the candidates rather
    // than pick the first.
    const std::string why = editor.Set(*lamp, "_color", {"#ff0000"});
    EXPECT_NE(
        why.find(
            "field _color is ambiguous (components MeshRenderer, Light); write Component._color"),
        std::string::npos)
        << why;
    ASSERT_EQ(editor.Set(*lamp, "Light._color", {"#ff0000"}), "");
    // Components keep the order of the file: 0 is the MeshRenderer and 1 the Light. #ff0000
    // becomes red 1, green 0, blue 0 with alpha 1. The renderer's colour, which the file does not
    // give, is still white, so neither call reached it.
    EXPECT_EQ(document->context().Write(*lamp->components()[1])["_color"],
              engine::Json::parse("[1, 0, 0, 1]"));
    EXPECT_EQ(document->context().Write(*lamp->components()[0])["_color"],
              engine::Json::parse("[1, 1, 1, 1]"));
}

}  // namespace
}  // namespace authoring_test
