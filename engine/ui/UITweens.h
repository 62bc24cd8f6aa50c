#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Tweens of UI elements, played by the engine of the element's object. Each has the component
// as its target: it ends silently when the component is destroyed, and DOTween::Kill(component)
// finds it.
namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// The alpha of a graphic's colour; the other channels stay whatever they are meanwhile.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, Color end, float duration);
// The alpha of an opacity group.
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
// The fill amount of a filled image, within 0..1.
Tween DOFillAmount(Image& image, float endFill, float duration);
// The anchored position of a rectangle.
Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration);

}  // namespace engine::ui
