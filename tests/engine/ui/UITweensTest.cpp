/*
 * Checks that the UI tweens reach their end values on images, canvas groups and rectangles, and
 * that they belong to the component they change, so that they end when killed through it or when
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using UITweensTest = UiFixture;

TEST_F(UITweensTest, FadesFillsAndMovesReachTheirEnds) {
    GameObject* box = Box("Caption", hud, {540, 960}, {100, 100});
    auto* image = box->GetComponent<Image>();
    image->SetColor({1, 0.5f, 0, 1});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0);
    auto* group = box->AddComponent<CanvasGroup>();
    auto* rect = box->GetComponent<RectTransform>();

    FadeTo(*image, 0, 1).SetEase(engine::Ease::Linear);
    FadeTo(*group, 0.5f, 1).SetEase(engine::Ease::Linear);
    FillAmountTo(*image, 2, 1).SetEase(engine::Ease::Linear);  // kept within 0..1
    AnchorPosTo(*rect, {640, 1060}, 1).SetEase(engine::Ease::Linear);
    t.TickSeconds(0.5f);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    EXPECT_EQ(image->color().g, 0.5f);  // only the alpha fades
    // This makes 1.1 seconds in all, past the one-second length of the tweens, so the end values
    // are due, with the fill held at 1 although 2 was asked for.
    t.TickSeconds(0.6f);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(640, 1060));
}

TEST_F(UITweensTest, TweensHaveTheirComponentAsTarget) {
    auto* kept = Box("Kept", hud, {540, 960}, {100, 100})->GetComponent<Image>();
    engine::Tween fade = FadeTo(*kept, 0, 1);
    EXPECT_EQ(engine::Tweens::Kill(*kept), 1);
    EXPECT_FALSE(fade.IsActive());

    auto* doomed = Box("Bar", hud, {540, 960}, {100, 100})->GetComponent<Image>();
    engine::Tween fill = FillAmountTo(*doomed, 0, 1);
    t.Tick();
    // Only the Image is destroyed, not its object; a tick has already run, so the tween is under
    // way by then.
    t->Destroy(*doomed);
    t.TickSeconds(1.2f);  // must not touch the destroyed image
    EXPECT_FALSE(fill.IsActive());
}

}  // namespace
}  // namespace uitest
