#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UISystem;

// The root of a tree of UI objects. Its children are laid out in canvas units on a reference
// resolution of 1080 x 1920 (portrait), which is scaled to the screen by blending the width
// and height ratios (0 = match the width, 1 = match the height, in between on a log scale).
// The canvas covers the whole screen: in canvas units its lower-left corner is (0, 0) and
// its size is screenSize() / scaleFactor(). Among root canvases a higher sort order is
// drawn later and so lies on top; inside one canvas the hierarchy order (depth first) is the
// draw order. A canvas below another canvas is laid out like any other element.
class Canvas : public Component {
public:
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // The screen in pixels: the size set on this canvas, else the UI system's, else the
    // reference resolution.
    Vector2 screenSize() const;
    // For a canvas shown on a surface of its own; the app sets the screen through UISystem.
    void SetScreenSize(Vector2 pixels);
    void ClearScreenSize() { _screenSize.reset(); }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas area in canvas units.
    Vector2 size() const;
    // The same, for the UI system that shows it (which the layout pass already knows).
    Vector2 SizeOn(const UISystem& system) const;

    bool isRootCanvas() const;
    // The top-most canvas above (or on) `object`, or null outside any canvas.
    static Canvas* RootCanvasOf(const GameObject& object);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
    int _sortOrder = 0;
    std::optional<Vector2> _screenSize;

    float ScaleFor(Vector2 screen) const;
    // The last scale worked out and what it was worked out from: the layout asks every
    // frame, and the answer takes two logarithms and a power.
    mutable bool _scaleKnown = false;
    mutable Vector2 _scaleScreen{0, 0};
    mutable Vector2 _scaleReference{0, 0};
    mutable float _scaleMatch = 0;
    mutable float _scale = 1;
};

}  // namespace engine::ui
