#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle.
//
// The anchors (anchorMin, anchorMax) are fractions of the parent's rectangle; the object's
// size is the anchor box's size plus sizeDelta, and its pivot (a fraction of its own
// rectangle) sits at the anchor reference point (the anchor box at the pivot's fractions)
// plus anchoredPosition. Local scale and rotation come from the object's Transform.
//
// The Transform's local x and y always hold the pivot's place in the parent (measured from
// the parent's pivot), so code that moves or tweens a UI object through its Transform works:
// a move made through the Transform is taken into anchoredPosition the next time the
// rectangle is laid out (every frame, and by every accessor that needs the place). A new
// parent size (another screen, a changed parent) keeps anchoredPosition and moves the
// Transform.
//
// A root canvas object always covers its whole screen whatever its own values say.
//
// For renderers: canvas units have their origin at the lower-left corner of the root canvas,
// y up; screen pixels = canvas units * the root canvas's scaleFactor(), same origin.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    // Reading takes in any move made through the Transform first.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    // The size in canvas units (before the Transform's scale).
    Vector2 size() const;
    // The rectangle in its own local space, the pivot at the origin.
    Rect rect() const;

    // Takes in a move of the Transform, then puts the Transform where the layout says.
    void Sync();
    // The same, in a parent whose rectangle (size and pivot) the caller already knows: the
    // layout pass walks down a canvas with it. Returns this rectangle's size. Nothing is
    // worked out again when the parent's rectangle, this rectangle's values and its
    // Transform are all as the last call left them.
    Vector2 LayOut(Vector2 parentSize, Vector2 parentPivot);
    // How many times LayOut worked this rectangle out (not counting the calls it skipped).
    std::uint32_t layoutCount() const { return _layouts; }

    // Corners, bounds and screen points read the cached place on screen, worked out again
    // only when something on the chain up to the canvas changed (see ScreenMatrix).
    // The axis-aligned bounds of the (scaled, rotated) rectangle in canvas units.
    Rect GetWorldRect();
    // The same in screen pixels.
    Rect GetScreenRect();
    // The four corners in canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetWorldCorners();
    // The four corners in screen pixels, in the same order.
    std::array<Vector2, 4> GetScreenCorners();

    // A point of rect()'s space in screen pixels, and back. The reverse fails for a
    // rectangle squashed to nothing by its scale.
    Vector2 LocalToScreenPoint(Vector2 local);
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local);
    bool ContainsScreenPoint(Vector2 screen);

    // The root canvas above this object (null outside any) and its pixels per canvas unit.
    Canvas* canvas() const;
    float scaleFactor() const;

    void Reflect(Reflector& r) override;

    // Counts the changes of this rectangle's own values (anchors, pivot, position, size).
    std::uint32_t version() const { return _version; }

private:
    bool IsRootCanvasObject() const;
    Vector2 AnchorReference() const;
    void Place();
    void SyncChain();
    Matrix4 LocalToCanvasMatrix() const;
    // The place on screen, as hit tests read it: worked out again only when something on
    // the chain up to the canvas changed (a transform, a rectangle, the hierarchy or the
    // canvas's size) since it was last worked out.
    const Matrix4& ScreenMatrix();
    void UpdateScreenCache();
    bool ScreenMatrixCurrent() const;
    void NoteChain();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _pivot{0.5f, 0.5f};

    // The Transform's local x/y as last placed, to notice moves made through the Transform.
    bool _placed = false;
    Vector2 _placedLocal{0, 0};

    std::uint32_t _version = 0;
    struct Link {
        const GameObject* object;
        std::uint32_t transformChanges;
        std::uint32_t rectVersion;
    };
    std::vector<Link> _chain;  // empty: nothing worked out yet
    Vector2 _canvasScreen{0, 0};
    float _canvasScale = 0.0f;
    Matrix4 _canvasMatrix{1.0f};
    Matrix4 _screenMatrix{1.0f};
    Rect _screenRect{};  // rect() when the cache was filled

    // What the layout pass last laid this rectangle out from, and what it found.
    bool _laidOut = false;
    Vector2 _laidParentSize{0, 0};
    Vector2 _laidParentPivot{0, 0};
    std::uint32_t _laidVersion = 0;
    std::uint32_t _laidTransformChanges = 0;
    Vector2 _laidSize{0, 0};
    std::uint32_t _layouts = 0;
};

}  // namespace engine::ui
