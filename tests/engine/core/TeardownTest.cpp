/*
 * Checks the order in which objects are torn down and what stays behind. The fixture loads an
 * empty scene, builds objects that note their hooks under their own names, and takes the journal
 * lines out between steps. Destroy only asks for destruction, which a later Tick carries out,
 * while DestroyImmediate acts at once. Updates from that same tick land in the journal too, so
 * tests filter them out or keep nothing else.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Lines = std::vector<std::string>;

class Noting : public engine::Component {
public:
    void OnDisable() override { support::Note(*this, name() + ".OnDisable"); }
    void Update() override { support::Note(*this, name() + ".Update"); }
    void OnDestroy() override { support::Note(*this, name() + ".OnDestroy"); }
};

class TeardownTest : public ::testing::Test {
protected:
    TeardownTest() : journal(support::AddJournal(t.engine())) {
        t->scenes().AddSceneData("Level", engine::Json::parse(R"({"objects": []})"));
        t->scenes().AddSceneData("Other", engine::Json::parse(R"({"objects": []})"));
        t->scenes().LoadFirstScene("Level");
    }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* go = t->CreateGameObject(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<Noting>();
        return go;
    }
    Lines RootNames() {
        Lines names;
        for (const auto& root : t->scenes().activeScene()->roots()) names.push_back(root->name());
        return names;
    }
    // Hands over the lines and leaves the journal empty, so the next call returns only what came
    // after this one.
    Lines Take() { return std::exchange(journal.lines, {}); }

    support::TestEngine t;
    support::Journal& journal;
};

struct RootsCase {
    const char* name;
    // The order matters too: destruction is asked for in this sequence.
    std::vector<int> destroyed;  // of the roots R0..R4
    Lines left;
};

class DestroyRootsTest : public TeardownTest, public ::testing::WithParamInterface<RootsCase> {};

TEST_P(DestroyRootsTest, TheRootsLeftKeepTheirOrderAndPlaces) {
    const RootsCase& c = GetParam();
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 5; ++i) roots.push_back(Make("R" + std::to_string(i)));
    // The pointers stay usable throughout this loop, because nothing is destroyed before the tick.
    for (int i : c.destroyed) t->Destroy(*roots[i]);
    t.Tick();
    EXPECT_EQ(RootNames(), c.left);
    for (std::size_t i = 0; i < c.left.size(); ++i) {
        engine::GameObject* root = t->Find(c.left[i]);
        ASSERT_NE(root, nullptr) << c.left[i];
        // The index must match the position among the roots left. After R0, R2 and R4 go, R1 has
        // index 0 and R3 has index 1.
        EXPECT_EQ(root->GetSiblingIndex(), static_cast<int>(i)) << c.left[i];
    }
    // A new root goes after the others; moving a root to the front shifts the rest.
    Make("New");
    Lines withNew = c.left;
    withNew.push_back("New");
    EXPECT_EQ(RootNames(), withNew);
    t->Find("New")->SetSiblingIndex(0);
    // New moves from the end of the expected list to its front, as the root itself just did.
    withNew.pop_back();
    withNew.insert(withNew.begin(), "New");
    EXPECT_EQ(RootNames(), withNew);
    // The last root must have been shifted as well. When all five were destroyed, this is New
    // itself at index 0.
    EXPECT_EQ(t->Find(withNew.back())->GetSiblingIndex(), static_cast<int>(withNew.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Teardown, DestroyRootsTest,
                         ::testing::Values(RootsCase{"First", {0}, {"R1", "R2", "R3", "R4"}},
                                           RootsCase{"Middle", {2}, {"R0", "R1", "R3", "R4"}},
                                           RootsCase{"Last", {4}, {"R0", "R1", "R2", "R3"}},
                                           RootsCase{"EveryOther", {0, 2, 4}, {"R1", "R3"}},
                                           RootsCase{"All", {3, 0, 4, 1, 2}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeardownTest, DestroysRunInTheOrderTheyWereAskedForParentsBeforeChildren) {
    auto* a = Make("A");
    Make("A1", a);
    auto* b = Make("B");
    Take();
    t->Destroy(*b);
    t->Destroy(*a);
    t.Tick();
    Lines lines = Take();
    std::erase_if(lines, [](const std::string& l) { return l.ends_with(".Update"); });
    // B goes first because it was asked for first. Within A, the whole family is disabled before
    // any of it gets OnDestroy, so a hook in OnDisable still finds its relatives undestroyed.
    EXPECT_EQ(lines, (Lines{"B.OnDisable", "B.OnDestroy", "A.OnDisable", "A1.OnDisable",
                            "A.OnDestroy", "A1.OnDestroy"}));
}

TEST_F(TeardownTest, UnloadingTearsTheRootsDownFromTheLast) {
    auto* a = Make("A");
    Make("A1", a);
    Make("B");
    Make("C");
    t.Tick();
    Take();
    t->scenes().LoadScene("Other");
    t.Tick();
    Lines lines = Take();
    std::erase_if(lines, [](const std::string& l) { return l.ends_with(".Update"); });
    // Roots go in reverse order of creation, but inside each root the parent still precedes its
    // child.
    EXPECT_EQ(lines, (Lines{"C.OnDisable", "C.OnDestroy", "B.OnDisable", "B.OnDestroy",
                            "A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy"}));
    EXPECT_TRUE(RootNames().empty());
}

TEST_F(TeardownTest, ComponentsLeftAfterManyDestructionsUpdateInTheOrderTheyCameIn) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(Make("O" + std::to_string(i)));
    t.Tick();
    // Outside any frame, the way a level tool clears pieces.
    for (int i = 0; i < 12; ++i)
        if (i % 3 != 1) t->DestroyImmediate(*objects[i]);
    // Added after the removals, to show that a newcomer goes behind the survivors instead of
    // filling a gap.
    Make("Late");
    Take();
    t.Tick();
    Lines updates = Take();
    std::erase_if(updates, [](const std::string& l) { return !l.ends_with(".Update"); });
    // Indexes with a remainder of 1 after division by 3 survive: 1, 4, 7 and 10. With Late that
    // makes the 5 live components counted below.
    EXPECT_EQ(updates, (Lines{"O1.Update", "O4.Update", "O7.Update", "O10.Update", "Late.Update"}));
    EXPECT_EQ(t->LiveComponentCount(), 5u);
}

}  // namespace
