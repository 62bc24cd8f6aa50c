/*
 * Checks how nested canvas groups change the drawn alpha of a button, whether it accepts input,
 * and which button a tap ends up at. The fixture puts the button inside two groups, above a larger
 * backdrop button, and records clicks by name. Each table row writes settings to both groups, then
 * reads the button's state and sends one tap at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// The defaults describe a group without any effect, so a table row names only the settings that
// differ.
struct GroupSetting {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

// Writes all five settings each time. The same two groups serve every row, and a skipped setting
// would leak from one row into the next.
void Apply(CanvasGroup& group, const GroupSetting& s) {
    group.SetAlpha(s.alpha);
    group.SetInteractable(s.interactable);
    group.SetBlocksRaycasts(s.blocksRaycasts);
    group.SetIgnoreParentGroups(s.ignoreParentGroups);
    group.SetEnabled(s.enabled);
}

class CanvasGroupTest : public UiFixture {
protected:
    // Panel (outer group) > Card (inner group) > Button, over a Backdrop button behind them.
    CanvasGroupTest() {
        // Large enough to lie under the button, so a tap that the groups let through has something
        // to land on.
        backdrop = MakeButton("Backdrop", hud, {540, 960}, {1000, 1000});
        GameObject* panel = Element("Panel", hud, {540, 960}, {800, 800});
        outer = panel->AddComponent<CanvasGroup>();
        GameObject* card = Element("Card", panel, {400, 400}, {600, 600});
        inner = card->AddComponent<CanvasGroup>();
        button = MakeButton("Button", card, {300, 300});
        image = button->GetComponent<Image>();
        // Half transparent, so the image's own alpha is seen to take part in the product as well.
        image->SetColor({1, 1, 1, 0.5f});
        button->onClick().AddListener([this] { clicked.push_back("Button"); });
        backdrop->onClick().AddListener([this] { clicked.push_back("Backdrop"); });
    }

    Button* backdrop = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineTheirFlags) {
    struct Case {
        const char* name;
        GroupSetting outer, inner;
        float drawnAlpha;  // of the button's half-transparent image
        bool interactable;
        const char* tapReaches;
    };
    // Alphas multiply down the tree: 0.5 outer * 0.4 inner * 0.5 image = 0.1. When the inner group
    // ignores its parents, the outer 0.2 drops out and 0.5 remains. Refusing interaction and
    // letting the pointer through are different: the first swallows the tap, the second hands it
    // to the backdrop.
    const Case cases[] = {
        {"both open", {}, {}, 0.5f, true, "Button"},
        {"alphas multiply", {.alpha = 0.5f}, {.alpha = 0.4f}, 0.1f, true, "Button"},
        {"fully transparent still takes the tap", {.alpha = 0}, {}, 0, true, "Button"},
        {"outer not interactable: the button ignores the tap but still covers the backdrop",
         {.interactable = false},
         {},
         0.5f,
         false,
         ""},
        {"inner not interactable", {}, {.interactable = false}, 0.5f, false, ""},
        {"outer lets the pointer through: the backdrop gets it",
         {.blocksRaycasts = false},
         {},
         0.5f,
         true,
         "Backdrop"},
        {"inner ignores the outer group's settings",
         {.alpha = 0.2f, .interactable = false, .blocksRaycasts = false},
         {.ignoreParentGroups = true},
         0.5f,
         true,
         "Button"},
        {"a disabled group has no effect",
         {.alpha = 0, .interactable = false, .blocksRaycasts = false, .enabled = false},
         {},
         0.5f,
         true,
         "Button"},
    };
    for (const Case& c : cases) {
        Apply(*outer, c.outer);
        Apply(*inner, c.inner);
        clicked.clear();
        EXPECT_NEAR(image->EffectiveColor().a, c.drawnAlpha, 1e-6) << c.name;
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.name;
        // Always aims at the button's place, also in rows where another button, or none, should
        // receive the tap.
        ASSERT_TRUE(driver.Click("Hud/Panel/Card/Button")) << c.name;
        RunInput();
        std::vector<std::string> expected;
        // Nothing is added for rows in which no button may react, so the comparison then demands
        // an empty click list.
        if (*c.tapReaches) expected.push_back(c.tapReaches);
        EXPECT_EQ(clicked, expected) << c.name;
    }
}

// Values beyond either end land on the nearest limit: 3 becomes 1 and -1 becomes 0.
TEST_F(CanvasGroupTest, AlphaIsClampedIntoRange) {
    outer->SetAlpha(3);
    EXPECT_FLOAT_EQ(outer->alpha(), 1);
    outer->SetAlpha(-1);
    EXPECT_FLOAT_EQ(outer->alpha(), 0);
}

}  // namespace
}  // namespace uitest
