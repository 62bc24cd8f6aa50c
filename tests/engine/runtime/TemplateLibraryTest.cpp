/*
 * Exercises the library that turns JSON files under templates/ into prototype objects, which stay
 * inactive and are copied to make live ones. A test that needs files writes them into a temporary
 * asset folder before it calls Start, because the engine receives that folder's path when it is
 * constructed. Piece is the probe component: its reflected fields show which JSON values arrived,
 * and its counter shows whether Awake ran. Log captures are opened after Start, so messages from
 * engine startup do not count in the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::LogLevel;

class Piece : public engine::Component {
public:
    std::string colour = "none";
    // Left out of Reflect, so JSON cannot set it and the count comes from Awake alone.
    int awakened = 0;
    engine::Ref<engine::GameObject> next;
    // The names passed here are the keys that the templates below use, both in "components" and in
    // "fields" and "overrides".
    void Reflect(engine::Reflector& r) override {
        r.Field("colour", colour);
        r.Field("next", next);
    }
    void Awake() override { ++awakened; }
};
ENGINE_REGISTER_COMPONENT(Piece)

class TemplateLibraryTest : public ::testing::Test {
protected:
    // Called by hand and not from SetUp, which gtest would run before the test body had written
    // its files. Until it has run, t is null and templates() must not be used.
    void Start() { t = std::make_unique<support::TestEngine>(assets.path()); }
    engine::TemplateLibrary& templates() { return t->engine().templates(); }

    // Declared before t, so it is destroyed after it and outlives the engine that was given its
    // path.
    support::TempAssets assets;
    std::unique_ptr<support::TestEngine> t;
};

TEST_F(TemplateLibraryTest, PrototypeIsBuiltOnceAndNeverAwakes) {
    assets.Write("templates/Block.json", R"({"name": "Block", "position": [1, 2, 3],
        "components": [{"type": "Piece", "colour": "red"}], "children": [{"name": "Top"}]})");
    Start();
    engine::GameObject* block = templates().Get("Block");
    ASSERT_NE(block, nullptr);
    // The same pointer on a second request shows that the prototype is kept and not built again.
    EXPECT_EQ(templates().Get("Block"), block);
    EXPECT_TRUE(templates().Has("Block"));
    EXPECT_FALSE(block->activeInHierarchy());
    EXPECT_EQ(block->GetComponent<Piece>()->awakened, 0);
    EXPECT_EQ(block->GetComponent<Piece>()->colour, "red");
    EXPECT_NE(block->transform().Find("Top"), nullptr);

    // The copy's counter goes from 0 to 1 while the prototype's stays at 0, so the two do not
    // share a component.
    auto* copy = t->engine().Instantiate(*block);
    EXPECT_EQ(copy->GetComponent<Piece>()->awakened, 1);
    EXPECT_EQ(copy->GetComponent<Piece>()->colour, "red");
    EXPECT_EQ(block->GetComponent<Piece>()->awakened, 0);
}

TEST_F(TemplateLibraryTest, NestedTemplatesTakeFieldsAndOverrides) {
    assets.Write("templates/Leaf.json", R"({"name": "Leaf",
        "components": [{"type": "Piece", "colour": "green"}],
        "children": [{"name": "Bud", "components": [{"type": "Piece", "colour": "pink"}]}]})");
    // Left takes Leaf's colours unchanged. Right changes the Piece on its own root through
    // "fields" and the one on its child through "overrides", which is keyed by child name, then
    // component, then field.
    assets.Write("templates/Tree.json", R"({"name": "Tree", "children": [
        {"template": "Leaf", "name": "Left", "position": [-1, 0, 0]},
        {"template": "Leaf", "name": "Right", "fields": {"Piece": {"colour": "brown"}},
         "overrides": {"Bud": {"Piece": {"colour": "white"}}}}]})");
    Start();
    engine::LogCapture log;
    engine::GameObject* tree = templates().Get("Tree");
    ASSERT_NE(tree, nullptr);
    // A path that is not found gives "missing", so a wrong hierarchy shows up as a failed
    // comparison and not as a null dereference.
    auto colour = [&](const char* path) {
        auto* tr = tree->transform().Find(path);
        return tr ? tr->gameObject().GetComponent<Piece>()->colour : "missing";
    };
    EXPECT_EQ(colour("Left"), "green");
    EXPECT_EQ(colour("Left/Bud"), "pink");
    EXPECT_EQ(colour("Right"), "brown");
    EXPECT_EQ(colour("Right/Bud"), "white");
    EXPECT_FLOAT_EQ(tree->transform().Find("Left")->localPosition().x, -1.0f);
    // Brown was applied to Tree's own copy, so the shared Leaf prototype must still be green.
    EXPECT_EQ(templates().Get("Leaf")->GetComponent<Piece>()->colour, "green");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplateLibraryTest, TemplateNestedInItselfIsLeftOutWithoutLooping) {
    assets.Write("templates/Loop.json", R"({"name": "Loop", "children": [
        {"name": "Plain"}, {"template": "Loop"}]})");
    // Here the cycle passes through a second file, so comparing a child only with the template
    // directly around it would not find it.
    assets.Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    assets.Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    Start();
    engine::LogCapture log;
    engine::GameObject* loop = templates().Get("Loop");
    ASSERT_NE(loop, nullptr);
    // Plain stays and the nested Loop is dropped: a cycle costs one child, not the whole template.
    EXPECT_EQ(loop->children().size(), 1u);
    EXPECT_GE(log.Count(LogLevel::Error, "Loop"), 1);
    log.Clear();
    engine::GameObject* ping = templates().Get("Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_GE(log.Count(LogLevel::Error, "Ping"), 1);
}

TEST_F(TemplateLibraryTest, FieldMayNameTheTemplateItBelongsTo) {
    // A reference needs no copy, so naming Chunk inside Chunk is no cycle, unlike a nested child.
    // It must resolve to the very prototype being built.
    assets.Write("templates/Chunk.json", R"({"name": "Chunk",
        "components": [{"type": "Piece", "next": {"template": "Chunk"}}]})");
    Start();
    engine::LogCapture log;
    engine::GameObject* chunk = templates().Get("Chunk");
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetComponent<Piece>()->next.Get(), chunk);
    // The streamed message is evaluated only when the check fails, so Lines()[0] is read only if
    // there is a line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
}

TEST_F(TemplateLibraryTest, MissingOrBrokenTemplateIsNullAndReportedOnce) {
    assets.Write("templates/Bad.json", R"({"name": )");
    Start();
    engine::LogCapture log;
    EXPECT_EQ(templates().Get("Missing"), nullptr);
    EXPECT_EQ(templates().Get("Missing"), nullptr);
    EXPECT_EQ(templates().Get("Bad"), nullptr);
    EXPECT_FALSE(templates().Has("Bad"));
    // Three failed Gets and one Has leave two lines, because the second request for Missing adds
    // none. ASSERT stops the test here, since the indexing below needs both lines.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].Text.find("Missing.json"), std::string::npos);
    EXPECT_NE(log.Lines()[1].Text.find("Bad.json"), std::string::npos);
}

TEST_F(TemplateLibraryTest, TemplatesMadeInCodeAreFoundByName) {
    Start();
    auto prototype = std::make_unique<engine::GameObject>(t->engine(), "Made");
    // Ownership moves into the library and prototype is null afterwards, so the returned reference
    // is what the test compares with Get.
    engine::GameObject& added = templates().Add("Made", std::move(prototype));
    EXPECT_EQ(templates().Get("Made"), &added);
}

TEST_F(TemplateLibraryTest, ReferencesInsideATemplateStartFromItsRoot) {
    // Both paths are searched from Pair, even the one written inside Other, so that field leads
    // back to the root and not to Other itself.
    assets.Write("templates/Pair.json", R"({"name": "Pair",
        "components": [{"type": "Piece", "next": {"path": "Other"}}],
        "children": [{"name": "Other", "components": [{"type": "Piece", "next": {"path": ""}}]}]})");
    Start();
    engine::GameObject* pair = templates().Get("Pair");
    ASSERT_NE(pair, nullptr);
    auto* other = &pair->transform().Find("Other")->gameObject();
    EXPECT_EQ(pair->GetComponent<Piece>()->next.Get(), other);
    EXPECT_EQ(other->GetComponent<Piece>()->next.Get(), pair);
}

}  // namespace
