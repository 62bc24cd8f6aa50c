/*
 * Loads scenes that place a template and override one of its parts, then looks at the resulting
 * objects and the log. Each test writes the template into temporary assets, starts an engine on
 * that folder, adds the scene data and loads it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "tests/support/TestEngine.h"

namespace {

// The default colour differs from the one in the override, so reading "red" proves that the
// override arrived. Reflect ties the JSON name to the member.
class Tint : public engine::Component {
public:
    std::string colour = "none";
    void Reflect(engine::Reflector& r) override { r.Field("colour", colour); }
};
ENGINE_REGISTER_COMPONENT(Tint)

// An instance's override may move a part and switch it off, beside setting its fields.
TEST(PartOverride, SetsThePartsPlaceAndFlagsBesideItsFields) {
    // Declared before the engine, so the folder is destroyed after it.
    support::TempAssets assets;
    assets.Write("templates/Gate.json", R"({"name": "Gate", "children": [
        {"name": "Post", "position": [1, 0, 0], "components": [{"type": "Tint"}]},
        {"name": "Bar", "position": [0, 2, 0]}]})");
    support::TestEngine game(assets.path());
    // Inside "Post", the place and flags sit beside a key named after a component type, which
    // holds that component's fields. A scale given as one number applies to all three axes.
    game->scenes().AddSceneData("Level", engine::Json::parse(R"({"objects": [{"template": "Gate",
        "overrides": {"Post": {"position": [3, 0, 0], "scale": 2, "active": false, "layer": 4,
                               "Tint": {"colour": "red"}}}}]})"));
    // Capturing starts just before the load, so messages from setting up the engine do not count.
    engine::LogCapture capture;
    game->scenes().LoadFirstScene("Level");
    engine::GameObject* post = game->Find("Gate/Post");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->transform().localPosition(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(post->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FALSE(post->activeSelf());
    EXPECT_EQ(post->layer(), 4);
    EXPECT_EQ(post->GetComponent<Tint>()->colour, "red");
    // Bar has no override and keeps the place from the template.
    EXPECT_EQ(game->Find("Gate/Bar")->transform().localPosition(), engine::Vector3(0, 2, 0));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, ""), 0);
}

TEST(PartOverride, ABadPlaceIsReportedAndTheTemplatesPlaceStays) {
    support::TempAssets assets;
    assets.Write("templates/Gate.json",
                 R"({"name": "Gate", "children": [{"name": "Post", "position": [1, 0, 0]}]})");
    support::TestEngine game(assets.path());
    game->scenes().AddSceneData(
        "Level",
        engine::Json::parse(
            R"({"objects": [{"template": "Gate", "overrides": {"Post": {"position": "left"}}}]})"));
    engine::LogCapture capture;
    game->scenes().LoadFirstScene("Level");
    // The message names the object by its path and the field, so the bad entry can be found in the
    // data.
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "object Gate/Post: field 'position': expected an array of 3 numbers"));
    // The wrong value is dropped and the template's position remains.
    EXPECT_EQ(game->Find("Gate/Post")->transform().localPosition(), engine::Vector3(1, 0, 0));
}

}  // namespace
