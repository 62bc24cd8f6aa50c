/*
 * Checks that a scene opened for editing can be read and changed without running its components'
 * lifecycle hooks. The fixture switches editing on, loads a small scene from JSON, and the probe
 * writes each hook it receives into the journal. An empty journal at the end of a test is
 * therefore the proof.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "tests/support/TestEngine.h"

namespace {

// Notes every hook it gets.
class EditProbe : public engine::Component {
public:
    int value = 0;
    void Reflect(engine::Reflector& r) override { r.Field("value", value); }
    void Awake() override { support::Note(*this, "Awake"); }
    void OnEnable() override { support::Note(*this, "OnEnable"); }
    void OnDisable() override { support::Note(*this, "OnDisable"); }
    void Start() override { support::Note(*this, "Start"); }
    void OnDestroy() override { support::Note(*this, "OnDestroy"); }
};
// Makes the type name "EditProbe" in the scene data resolve to this class.
ENGINE_REGISTER_COMPONENT(EditProbe)

class SceneEditingTest : public ::testing::Test {
protected:
    SceneEditingTest() : journal(support::AddJournal(game.engine())) {
        // Set before the load, so that the objects are already built in editing mode.
        game->scenes().SetEditing(true);
        game->scenes().AddSceneData("Edited", engine::Json::parse(R"({"objects": [
            {"name": "Root", "components": [{"type": "EditProbe", "value": 3}],
             "children": [{"name": "Child", "active": false, "components": [{"type": "EditProbe"}]}]}]})"));
        game->scenes().LoadFirstScene("Edited");
    }
    support::TestEngine game;
    support::Journal& journal;
};

TEST_F(SceneEditingTest, ObjectsAreActiveAndReadButNoHookRuns) {
    engine::GameObject* root = game->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_TRUE(game->scenes().activeScene()->editing());
    // The 3 arrives from the scene data through Reflect, which is not one of the noted hooks and
    // does run while editing.
    EXPECT_EQ(root->GetComponent<EditProbe>()->value, 3);
    // Lookups that skip inactive objects see the edited ones.
    EXPECT_EQ(root->GetComponentsInChildren<EditProbe>().size(), 1u);
    EXPECT_EQ(game->FindObjectOfType<EditProbe>(), root->GetComponent<EditProbe>());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SceneEditingTest, EditsStayAsleep) {
    engine::GameObject* root = game->Find("Root");
    engine::GameObject* child = game->Find("Root/Child");
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    auto* probe = root->AddComponent<EditProbe>();
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    engine::GameObject* copy = game->Instantiate(*root);
    EXPECT_TRUE(copy->activeInHierarchy());
    // Destroys at once, without a frame, so any OnDisable or OnDestroy would already be in the
    // journal when it is checked.
    game->DestroyImmediate(*copy);
    EXPECT_TRUE(journal.lines.empty()) << journal.lines.front();
}

}  // namespace
