/*
 * Checks where rectangles end up, from the canvas scale down to nested, moved, scaled, turned and
 * copied objects. The canvas turns the screen size into a scale and a size in canvas units;
 * anchors, pivot, anchored position and size delta then place each rectangle inside its parent's.
 * Expected rectangles are written as lower-left corner plus size, with y growing upwards. Many
 * checks read a rectangle straight after a change, with no frame between, so it has to be current
 * when asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Compares each side within a thousandth of a unit, since anchors and scales go through float
// arithmetic. The label tells apart the many combinations that share this helper.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.width, expected.width, eps) << what;
    EXPECT_NEAR(actual.height, expected.height, eps) << what;
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* name;
        Vector2 screen;
        float match;
        float scale;
        Vector2 size;
    };
    // A match of 0 takes the scale from the width and 1 from the height; the canvas size is the
    // screen divided by that scale. On 1080 x 2340 matching the height gives 2340 / 1920 =
    // 1.21875, so the canvas is about 886 wide. In the last case the ratios are 2 and 1, and
    // halfway between their logarithms is the square root of 2, not 1.5.
    const Case cases[] = {
        {"reference screen", {1080, 1920}, 0, 1, {1080, 1920}},
        {"half-size screen", {540, 960}, 0, 0.5f, {1080, 1920}},
        {"taller phone, match width", {1080, 2340}, 0, 1, {1080, 2340}},
        {"taller phone, match height",
         {1080, 2340},
         1,
         2340.0f / 1920,
         {1080 * 1920.0f / 2340, 1920}},
        {"wider screen, halfway on a log scale",
         {2160, 1920},
         0.5f,
         1.41421356f,
         {1527.35f, 1357.65f}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f) << c.name;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f) << c.name;
    }
}

TEST_F(RectTransformTest, CanvasOwnScreenSizeWinsOverTheSystemsAndBadSizesAreIgnored) {
    // Both sizes keep the reference proportions, so the scale is plainly 0.5 for the system's size
    // and 2 for the canvas's own.
    ui.SetScreenSize({540, 960});
    canvas->SetScreenSize({2160, 3840});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    canvas->SetScreenSize({0, 100});  // ignored with a warning
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    // Dropping the canvas's own size brings back the system's, which was kept all along.
    canvas->ClearScreenSize();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

// The same authored layouts on three screens: the reference one, a taller phone (the canvas
// grows taller in canvas units, matching the width) and a half-size one (same canvas units,
// half the pixels).
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleOnEachScreen) {
    struct Layout {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect onReference;  // canvas units on 1080 x 1920 (and on 540 x 960)
        Rect onTall;       // canvas units on 1080 x 2340
    };
    // The size is the anchored span plus the size delta, and the pivot point sits at the anchor
    // point plus the position. For the bottom bar the width is 1080 - 40 = 1040, centred on x 540,
    // so it starts at 20. For the top-left corner on the reference screen the top is 1920 - 30 =
    // 1890 and the bottom 1890 - 50 = 1840.
    const Layout layouts[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100},
         {440, 1120, 200, 100}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {20, 1840, 100, 50},
         {20, 2260, 100, 50}},
        {"bottom bar stretched across",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 10},
         {-40, 200},
         {20, 10, 1040, 200},
         {20, 10, 1040, 200}},
        {"full screen with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -200},
         {50, 100, 980, 1720},
         {50, 100, 980, 2140}},
        {"right edge, pivot at its top right",
         {1, .5f},
         {1, .5f},
         {1, 1},
         {-10, 0},
         {300, 100},
         {770, 860, 300, 100},
         {770, 1070, 300, 100}},
    };
    struct Screen {
        Vector2 size;
        bool tall;
        float scale;
    };
    const Screen screens[] = {
        {{1080, 1920}, false, 1}, {{1080, 2340}, true, 1}, {{540, 960}, false, 0.5f}};

    for (const Layout& l : layouts) {
        GameObject* object = t->CreateGameObject(l.name, &hud->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(l.anchorMin, l.anchorMax);
        rect->SetPivot(l.pivot);
        rect->SetSizeDelta(l.sizeDelta);
        rect->SetAnchoredPosition(l.position);
        // One object goes through all the screens, so a rectangle laid out for one size must be
        // worked out afresh for the next.
        for (const Screen& s : screens) {
            ui.SetScreenSize(s.size);
            t.Tick();
            std::string what = std::string(l.name) + " on " + std::to_string(int(s.size.x)) + "x" +
                               std::to_string(int(s.size.y));
            Rect expected = s.tall ? l.onTall : l.onReference;
            ExpectRect(rect->GetWorldRect(), expected, what);
            // Screen pixels are canvas units times the scale: on the half-size screen the centred
            // box at (440, 910) lands at (220, 455) and measures 100 x 50.
            Rect pixels{expected.x * s.scale, expected.y * s.scale, expected.width * s.scale,
                        expected.height * s.scale};
            ExpectRect(rect->GetScreenRect(), pixels, what + " (pixels)");
            // The anchored position is what stays when the screen changes.
            EXPECT_EQ(rect->anchoredPosition(), l.position) << what;
        }
    }
}

TEST_F(RectTransformTest, ChildIsLaidOutInItsParentsRectangle) {
    GameObject* panel = Element("Panel", hud, {300, 400}, {400, 200});
    panel->GetComponent<RectTransform>()->SetPivot({0, 0});  // lower-left corner at (300, 400)
    GameObject* child = t->CreateGameObject("Child", &panel->transform());
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0}, {1, 1});  // the right half of the panel
    rect->SetSizeDelta({-20, -20});
    // The panel covers x 300..700 and y 400..600, so its right half starts at 500 and is 200 wide.
    // The size delta takes 10 off each side, giving (510, 410) and 180 x 180.
    ExpectRect(rect->GetWorldRect(), {510, 410, 180, 180}, "in the panel");

    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    ExpectRect(rect->GetWorldRect(), {210, 10, 180, 180}, "after the panel moved");
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    GameObject* arrow = t->CreateGameObject("Arrow", &hud->transform());
    auto* rect = arrow->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});  // hangs from the top edge
    rect->SetAnchoredPosition({0, -100});
    // Local positions are measured from the parent's pivot, the middle of the canvas.
    EXPECT_EQ(arrow->transform().localPosition(), engine::Vector3(0, 860, 0));

    // Moving the Transform must feed back into the anchored position: x becomes -66, while y stays
    // 100 below the top anchor. The centre is then at (474, 1820), and the 100 x 100 size puts the
    // corner at (424, 1770).
    arrow->transform().SetLocalPosition({-66, 860, 5});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-66, -100));
    ExpectRect(rect->GetWorldRect(), {424, 1770, 100, 100}, "moved left");

    // A taller screen keeps the anchored position: the arrow stays 100 below the top.
    ui.SetScreenSize({1080, 2340});
    t.Tick();
    // The middle of the taller canvas is 1170 below its top, so hanging 100 lower gives 1070. The
    // depth of 5 set through the Transform survives the layout.
    EXPECT_EQ(arrow->transform().localPosition(), engine::Vector3(-66, 1070, 5));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-66, -100));
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformShapeTheRectangle) {
    GameObject* box = Element("Box", hud, {540, 960}, {200, 100});
    auto* rect = box->GetComponent<RectTransform>();
    box->transform().SetLocalScale({2, 2, 1});
    ExpectRect(rect->GetWorldRect(), {340, 860, 400, 200}, "scaled about its pivot");

    box->transform().SetLocalScale({1, 1, 1});
    box->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rect->GetWorldRect(), {490, 860, 100, 200}, "turned a quarter");
    // This point is 90 above the centre: outside the unturned box, whose half height is 50, but
    // inside the turned one, whose half height is 100.
    EXPECT_TRUE(rect->ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(rect->ContainsScreenPoint({630, 960}));  // inside only before turning

    box->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rect->ContainsScreenPoint({540, 960}));  // squashed to nothing
}

TEST_F(RectTransformTest, CopyStartsWhereTheOriginalStandsNow) {
    GameObject* box = Element("Box", hud, {100, 100}, {50, 50});
    // No frame runs between this move and the copy, so the copy must take the moved place, 100 +
    // 30 = 130, rather than the one last laid out.
    box->transform().SetLocalPosition(box->transform().localPosition() + engine::Vector3(30, 0, 0));
    GameObject* copy = t->Instantiate(*box, &hud->transform());
    t.Tick();
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), Vector2(130, 100));
    ExpectRect(copy->GetComponent<RectTransform>()->GetWorldRect(), {105, 75, 50, 50}, "copy");
}

}  // namespace
}  // namespace uitest
