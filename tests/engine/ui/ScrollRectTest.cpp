/*
 * Scrolls a masked list of rows by simulated swipes and checks the layout, the scroll limits,
 * gliding, clicks and clipping. A vertical layout stacks the rows and sets the content's height,
 * the scroll rect moves the content within the viewport, and the mask decides which parts take the
 * pointer. Row clicks are recorded by index, which shows whether a gesture counted as a click or a
 * drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A 600 x 500 viewport centred on the screen (x 240..840, y 710..1210) listing ten 100-unit
// rows with 20 units between them: 1180 units of content, so 680 to scroll.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        viewport = Box("List", hud, {540, 960}, {600, 500});
        viewport->AddComponent<RectMask>();
        GameObject* content = t->CreateGameObject("Content", &viewport->transform());
        contentRect = content->AddComponent<RectTransform>();
        // Anchored to the viewport's top edge with the pivot on its own top edge, the content
        // grows downwards, and its anchored y is the distance scrolled: 0 at the top, 680 at the
        // bottom.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        layout = content->AddComponent<VerticalLayout>();
        layout->SetSpacing(20);
        for (int i = 0; i < 10; ++i) {
            Button* row = MakeButton("Row" + std::to_string(i), content, {0, 0}, {0, 100});
            row->onClick().AddListener([this, i] { clicked.push_back(i); });
        }
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->SetContent(contentRect);
        scroll->SetViewport(viewport->GetComponent<RectTransform>());
        // Lets a frame lay out the rows before a test reads their places or the content's height.
        t.Tick();
    }
    // A finger drag from one screen point to another, one frame per step.
    void Swipe(Vector2 from, Vector2 to, int steps = 10) {
        // The press gets a frame of its own before the first move. Fewer steps over the same
        // distance make a faster drag, as each step takes one frame.
        Down(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        Up(to);
        Frame();
    }
    float Scrolled() const { return contentRect->anchoredPosition().y; }

    GameObject* viewport = nullptr;
    RectTransform* contentRect = nullptr;
    VerticalLayout* layout = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, LayoutStacksRowsFromTheTopAndFitsTheirHeight) {
    EXPECT_FLOAT_EQ(contentRect->sizeDelta().y, 10 * 100 + 9 * 20);
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 1180 - 500);
    // Two rows and two gaps lie above Row2: 2 * (100 + 20) = 240. With Row1 hidden only one of
    // each is left, hence 120.
    auto* third = driver.Find("Hud/List/Content/Row2")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(third->anchoredPosition().y, -240);
    // A hidden row leaves no gap.
    driver.Find("Hud/List/Content/Row1")->SetActive(false);
    t.Tick();
    EXPECT_FLOAT_EQ(third->anchoredPosition().y, -120);
    EXPECT_FLOAT_EQ(contentRect->sizeDelta().y, 9 * 100 + 8 * 20);
}

TEST_F(ScrollRectTest, SwipingUpScrollsAndNeverPastEitherEnd) {
    // Without inertia the list stays where the finger left it, so the distances can be checked
    // directly.
    scroll->SetInertia(false);
    Swipe({540, 800}, {540, 1100});
    EXPECT_NEAR(Scrolled(), 300, 1);
    EXPECT_TRUE(clicked.empty()) << "a swipe that began on a row does not click it";
    // Each swipe covers 450, so 300 + 450 + 450 would be 1200 if the end at 680 did not stop it.
    // The two swipes back cover 960, more than the whole range.
    Swipe({540, 750}, {540, 1200});
    Swipe({540, 750}, {540, 1200});
    EXPECT_FLOAT_EQ(Scrolled(), 680) << "stops at the bottom";
    Swipe({540, 1200}, {540, 720});
    Swipe({540, 1200}, {540, 720});
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "stops at the top";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ReleasedWithSpeedTheListGlidesThenStops) {
    // Covers 200 units in four moves, 50 per frame, so that the list still has speed when
    // released.
    Swipe({540, 800}, {540, 1000}, 4);
    const float atRelease = Scrolled();
    EXPECT_GT(scroll->velocity(), 0);
    t.TickSeconds(0.2f);
    EXPECT_GT(Scrolled(), atRelease) << "it glides on";
    t.TickSeconds(5);
    EXPECT_FLOAT_EQ(scroll->velocity(), 0);
    // Zero speed alone could hide a list that still creeps, so its place is compared again half a
    // second later.
    const float settled = Scrolled();
    t.TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scrolled(), settled);
}

TEST_F(ScrollRectTest, OnlyWhatShowsInsideTheMaskTakesThePointer) {
    // Row 6 lies below the viewport until the list scrolls (its centre at y 1210 - 770).
    auto* row6 = driver.Find("Hud/List/Content/Row6")->GetComponent<RectTransform>();
    const Vector2 centre = row6->GetScreenRect().center();
    ASSERT_LT(centre.y, 710);
    EXPECT_EQ(ui.Raycast(centre), nullptr);
    EXPECT_FALSE(RectMask::Shows(row6->gameObject(), centre));
    scroll->ScrollIntoView(*row6);
    t.Tick();
    // Read again because scrolling has moved the row; the earlier centre is where it used to be.
    const Vector2 shown = row6->GetScreenRect().center();
    EXPECT_TRUE(RectMask::Shows(row6->gameObject(), shown));
    ASSERT_TRUE(driver.Click("Hud/List/Content/Row6"));
    RunInput();
    EXPECT_EQ(clicked, std::vector<int>{6});
}

TEST_F(ScrollRectTest, NestedMasksClipToWhatBothShow) {
    // Centred on the viewport's lower-left corner plus (300, 0), that is (540, 710). The cell
    // fills this inner box exactly, so the clip comes from the two masks: the higher bottom, 710,
    // and the lower top, 810.
    GameObject* inner = Box("Inner", viewport, {300, 0}, {200, 200});
    inner->AddComponent<RectMask>();
    GameObject* cell = Box("Cell", inner, {100, 100}, {200, 200});
    // The inner mask hangs half below the viewport (y 610..810 against 710..1210).
    const auto clip = RectMask::ClipOf(*cell);
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->yMin(), 710);
    EXPECT_FLOAT_EQ(clip->yMax(), 810);
    inner->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(RectMask::ClipOf(*cell)->yMax(), 1210) << "a disabled mask clips nothing";
}

}  // namespace
}  // namespace uitest
