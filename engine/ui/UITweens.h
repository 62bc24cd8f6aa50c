#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Tweens of UI elements, played by the engine of the element's object. Each has the component
// as its target: it ends silently when the component is destroyed, and Tweens::Kill(component)
// finds it.
namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// The alpha of a graphic's colour; the other channels stay whatever they are meanwhile.
Tween FadeTo(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
// The alpha of an opacity group.
Tween FadeTo(CanvasGroup& group, float endAlpha, float duration);
// The fill amount of a filled image, within 0..1.
Tween FillAmountTo(Image& image, float endFill, float duration);
// The anchored position of a rectangle.
Tween AnchorPosTo(RectTransform& rect, Vector2 end, float duration);

}  // namespace engine::ui
