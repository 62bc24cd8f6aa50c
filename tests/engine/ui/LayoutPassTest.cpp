#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
