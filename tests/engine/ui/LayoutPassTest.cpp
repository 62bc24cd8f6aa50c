#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TransformFlags.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Hud (1080 x 1920) > Panel (stretched) > Inner (stretched, 40 in from each side) > Leaf
// (20 x 20, its centre 10 in from Inner's upper-right corner). Only the layout pass moves
// Leaf's Transform when something above it changes, so its Transform is what is checked.
class LayoutPassTest : public UiFixture {
protected:
    LayoutPassTest() {
        panel = Stretched("Panel", hud);
        inner = Stretched("Inner", panel);
        inner->GetComponent<RectTransform>()->SetSizeDelta({-80, -80});
        leaf = t->CreateGameObject("Leaf", &inner->transform());
        auto* rect = leaf->AddComponent<RectTransform>();
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetSizeDelta({20, 20});
        rect->SetAnchoredPosition({-10, -10});
        side = Element("Side", hud, {200, 200}, {400, 400});
        t.Tick();
    }
    Vector2 LeafPlace() const {
        auto p = leaf->transform().localPosition();
        return {p.x, p.y};
    }

    GameObject* panel = nullptr;
    GameObject* inner = nullptr;
    GameObject* leaf = nullptr;
    GameObject* side = nullptr;
};

TEST_F(LayoutPassTest, APlaceFollowsAChangeAnywhereAboveIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector2 leaf;  // Inner's half size less 10
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {490, 910}},
        {"the parent's parent is resized",
         [this] {
             panel->GetComponent<RectTransform>()->SetSizeDelta({-80, 0});
         },
         {450, 910}},
        {"the screen changes",
         [this] {
             ui.SetScreenSize({1080, 960});
         },
         {490, 430}},
        {"the parent's own rectangle changes",
         [this] {
             inner->GetComponent<RectTransform>()->SetSizeDelta({-280, -80});
         },
         {390, 910}},
        {"the parent moves under another object",
         [this] { inner->transform().SetParent(&side->transform(), false); },
         {150, 150}},
    };
    for (const Case& c : cases) {
        c.change();
        t.Tick();
        EXPECT_EQ(LeafPlace(), c.leaf) << c.name;
        // Back to the start for the next case.
        ui.SetScreenSize({1080, 1920});
        panel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        inner->transform().SetParent(&panel->transform(), false);
        inner->GetComponent<RectTransform>()->SetSizeDelta({-80, -80});
        t.Tick();
        ASSERT_EQ(LeafPlace(), Vector2(490, 910)) << "after " << c.name;
    }
}

TEST_F(LayoutPassTest, APassWorksOutOnlyTheRectanglesAChangeReaches) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> worked;  // of Panel, Inner, Leaf, Side
        engine::ui::Rect leaf;            // on screen, read before the next frame and after
    };
    const engine::ui::Rect unmoved{1020, 1860, 20, 20};
    const Case cases[] = {
        {"nothing changed", [] {}, {}, unmoved},
        {"the deepest rectangle is resized",
         [this] {
             leaf->GetComponent<RectTransform>()->SetSizeDelta({40, 40});
         },
         {"Leaf"},
         {1010, 1850, 40, 40}},
        {"the deepest rectangle is moved through its Transform",
         [this] {
             auto p = leaf->transform().localPosition();
             leaf->transform().SetLocalPosition({p.x - 100, p.y, p.z});
         },
         {"Leaf"},
         {920, 1860, 20, 20}},
        {"a rectangle in the middle is resized",
         [this] {
             inner->GetComponent<RectTransform>()->SetSizeDelta({-280, -80});
         },
         {"Inner", "Leaf"},
         {920, 1860, 20, 20}},
        {"the top of the tree is resized",
         [this] {
             panel->GetComponent<RectTransform>()->SetSizeDelta({-80, 0});
         },
         {"Panel", "Inner", "Leaf"},
         {980, 1860, 20, 20}},
        {"a sibling tree moves",
         [this] {
             side->GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
         },
         {"Side"},
         unmoved},
        {"the screen changes",
         [this] {
             ui.SetScreenSize({1080, 960});
         },
         {"Panel", "Inner", "Leaf", "Side"},
         {1020, 900, 20, 20}},
    };
    auto counts = [this] {
        std::vector<std::uint32_t> out;
        for (GameObject* go : {panel, inner, leaf, side})
            out.push_back(go->GetComponent<RectTransform>()->layoutCount());
        return out;
    };
    auto* leafRect = leaf->GetComponent<RectTransform>();
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> before = counts();
        c.change();
        EXPECT_EQ(leafRect->GetScreenRect(), c.leaf) << c.name << ", before the next frame";
        t.Tick();
        EXPECT_EQ(leafRect->GetScreenRect(), c.leaf) << c.name;
        const std::vector<std::uint32_t> after = counts();
        std::vector<std::string> worked;
        const char* names[] = {"Panel", "Inner", "Leaf", "Side"};
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) worked.push_back(names[i]);
        EXPECT_EQ(worked, c.worked) << c.name;
        // A second frame with nothing new works nothing out again.
        t.Tick();
        EXPECT_EQ(counts(), after) << c.name;

        ui.SetScreenSize({1080, 1920});
        panel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        inner->GetComponent<RectTransform>()->SetSizeDelta({-80, -80});
        leafRect->SetSizeDelta({20, 20});
        leafRect->SetAnchoredPosition({-10, -10});
        side->GetComponent<RectTransform>()->SetAnchoredPosition({200, 200});
        t.Tick();
        ASSERT_EQ(leafRect->GetScreenRect(), unmoved) << "after " << c.name;
    }
}

// The pass keeps the order of the rectangles while the trees keep their shape: each change
// of shape after a pass must still be laid out. Each case shapes the tree, lets a frame lay
// it out, then changes it together with Inner's size, which only the pass carries down to
// the object checked (a corner hung 10 in from Inner's upper-right corner).
TEST_F(LayoutPassTest, AChangeOfShapeAfterAPassIsLaidOut) {
    auto hang = [](GameObject& object) {
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) rect = object.AddComponent<RectTransform>();
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetSizeDelta({20, 20});
        rect->SetAnchoredPosition({-10, -10});
    };
    struct Case {
        const char* name;
        // Shapes the tree before the first frame; returns the object to check.
        std::function<GameObject*()> before;
        std::function<void(GameObject& checked)> change;
    };
    const Case cases[] = {
        {"a rectangle joins", [&] { return static_cast<GameObject*>(nullptr); },
         [&](GameObject&) {}},
        {"an inactive rectangle is activated",
         [&] {
             leaf->SetActive(false);
             return leaf;
         },
         [](GameObject& checked) { checked.SetActive(true); }},
        {"an object gets a rectangle",
         [&] { return t->CreateGameObject("Bare", &inner->transform()); },
         [&](GameObject& checked) { hang(checked); }},
        {"a rectangle moves under Inner from elsewhere",
         [&] {
             GameObject* moved = t->CreateGameObject("Moved", &side->transform());
             hang(*moved);
             return moved;
         },
         [&](GameObject& checked) { checked.transform().SetParent(&inner->transform(), false); }},
        {"the canvas is enabled again",
         [&] {
             canvas->SetEnabled(false);
             return leaf;
         },
         [&](GameObject&) { canvas->SetEnabled(true); }},
        {"a sibling before it is destroyed",
         [&] {
             GameObject* before = t->CreateGameObject("Before", &inner->transform());
             hang(*before);
             before->transform().SetAsFirstSibling();
             return leaf;
         },
         [&](GameObject&) { t->DestroyImmediate(inner->transform().GetChild(0)->gameObject()); }},
    };
    for (const Case& c : cases) {
        GameObject* checked = c.before();
        t.Tick();
        if (!checked) {
            checked = t->CreateGameObject("Joined", &inner->transform());
            hang(*checked);
            t.Tick();
        }
        c.change(*checked);
        inner->GetComponent<RectTransform>()->SetSizeDelta({-280, -80});
        t.Tick();
        const auto p = checked->transform().localPosition();
        EXPECT_EQ(Vector2(p.x, p.y), Vector2(390, 910)) << c.name;
        // Back to the start for the next case.
        if (checked != leaf) t->DestroyImmediate(*checked);
        inner->GetComponent<RectTransform>()->SetSizeDelta({-80, -80});
        t.Tick();
        ASSERT_EQ(LeafPlace(), Vector2(490, 910)) << "after " << c.name;
    }
}

// A pass over a still UI is skipped: told by flags its Transforms raise. A Transform that
// another system watches raises none of those, and must still be laid out.
TEST_F(LayoutPassTest, ARectangleWatchedElsewhereIsStillLaidOut) {
    GameObject* watched = t->CreateGameObject("Watched", &inner->transform());
    auto* rect = watched->AddComponent<RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetSizeDelta({20, 20});
    rect->SetAnchoredPosition({-10, -10});
    engine::TransformFlags elsewhere;
    ASSERT_TRUE(elsewhere.Watch(watched->transform(), 0));
    t.Tick();
    t.Tick();
    // Moved through its Transform alone: only a pass takes the move into its rectangle.
    const std::uint32_t before = rect->layoutCount();
    auto p = watched->transform().localPosition();
    watched->transform().SetLocalPosition({p.x - 100, p.y, p.z});
    t.Tick();
    EXPECT_EQ(rect->layoutCount(), before + 1);
    inner->GetComponent<RectTransform>()->SetSizeDelta({-280, -80});
    t.Tick();
    p = watched->transform().localPosition();
    EXPECT_EQ(Vector2(p.x, p.y), Vector2(290, 910));
    elsewhere.Unwatch(watched->transform(), 0);
}

TEST_F(LayoutPassTest, HitTestsFindAWidgetWhereItWasMovedBeforeTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(GameObject& button, GameObject& parent)> move;
        Vector2 now;  // the button's centre on screen after the move
    };
    const Case cases[] = {
        {"its parent's rectangle",
         [](GameObject&, GameObject& parent) {
             parent.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
         },
         {840, 960}},
        {"its own Transform",
         [](GameObject& button, GameObject&) {
             auto p = button.transform().localPosition();
             button.transform().SetLocalPosition({p.x + 300, p.y, p.z});
         },
         {840, 960}},
        {"its parent's size, which moves the corner it hangs on",
         [](GameObject&, GameObject& parent) {
             parent.GetComponent<RectTransform>()->SetSizeDelta({-600, 0});
         },
         {840, 960}},
        {"the screen",
         [this](GameObject&, GameObject&) {
             ui.SetScreenSize({2160, 3840});
         },
         {1080, 1920}},
    };
    for (const Case& c : cases) {
        GameObject* holder = Stretched("Holder", hud);
        Button* button = MakeButton("B", holder, {540, 960});
        t.Tick();
        ASSERT_EQ(ui.Raycast({540, 960}), &button->gameObject()) << c.name;
        c.move(button->gameObject(), *holder);
        EXPECT_EQ(ui.Raycast(c.now), &button->gameObject()) << c.name;
        EXPECT_EQ(ui.Raycast({540, 960}), nullptr) << c.name;
        t.Tick();
        EXPECT_EQ(ui.Raycast(c.now), &button->gameObject()) << c.name;
        t->DestroyImmediate(*holder);
        ui.SetScreenSize({1080, 1920});
    }
}

TEST_F(LayoutPassTest, RootCanvasesAreThoseEnabledNowInSortThenSceneOrder) {
    GameObject* front = t->CreateGameObject("Front");
    auto* frontCanvas = front->AddComponent<Canvas>();
    frontCanvas->SetSortOrder(5);
    GameObject* tie = t->CreateGameObject("Tie");
    tie->AddComponent<Canvas>();
    auto names = [&] {
        std::vector<std::string> out;
        for (Canvas* c : ui.RootCanvases()) out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Tie", "Front"}));
    // Scene order breaks the tie, whatever order the canvases were enabled in.
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Tie", "Front"}));
    front->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Tie"}));
    front->SetActive(true);
    t->DestroyImmediate(*tie);
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Front"}));
    // A canvas under another is laid out as an element, not drawn as a root.
    t->CreateGameObject("Nested", &hud->transform())->AddComponent<Canvas>();
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Front"}));
}

}  // namespace
}  // namespace uitest
