/*
 * Builds tweens for UI components: each function hands the tween library a getter and a setter
 * that reach the component through a raw pointer, then makes that component the tween's target and
 * returns the tween. Setting the target is what ties the pointer's use to the component's life.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The tweens capture the component itself: targeting it ends them before it can dangle.

Tween FadeTo(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    Tween tween = Tweens::ToAlpha(
        graphic.engine(), [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, endAlpha,
        duration);
    tween.SetTarget(graphic);
    return tween;
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    // Drives the whole colour, alpha included, so the graphic ends with the alpha of end.
    Tween tween = Tweens::To<Color>(
        graphic.engine(), [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end,
        duration);
    tween.SetTarget(graphic);
    return tween;
}

Tween FadeTo(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    Tween tween = Tweens::To<float>(
        group.engine(), [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); },
        math::Clamp01(endAlpha), duration);
    tween.SetTarget(group);
    return tween;
}

Tween FillAmountTo(Image& image, float endFill, float duration) {
    Image* i = &image;
    Tween tween = Tweens::ToFill(
        image.engine(), [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); },
        endFill, duration);
    tween.SetTarget(image);
    return tween;
}

Tween AnchorPosTo(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    Tween tween = Tweens::To<Vector2>(
        rect.engine(), [r] { return r->anchoredPosition(); },
        [r](Vector2 p) { r->SetAnchoredPosition(p); }, end, duration);
    tween.SetTarget(rect);
    return tween;
}

}  // namespace engine::ui
