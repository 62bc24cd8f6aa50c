/*
 * Turns anchors, pivot, anchored position and size delta into a Transform position, and that into
 * places on the screen. The setters and Sync end in Place, which writes the Transform and
 * remembers what it wrote; a later difference from that memory is read as a move made from
 * outside. LayOut does the work of Sync with the parent's rectangle passed in. Screen queries go
 * through ScreenMatrix, which keeps the matrices, the local rectangle and the scale until the
 * noted chain of ancestors or the canvas differs.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(engine::ui::RectTransform)

namespace engine::ui {

namespace {

// Null for a canvas that is not a root, so a nested canvas is measured like an ordinary rectangle.
Canvas* RootCanvasOn(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Objects without a rectangle inside a UI tree count as a point at their origin.
Vector2 RectSizeOf(const GameObject& object) {
    if (Canvas* canvas = RootCanvasOn(object)) return canvas->size();
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->size();
    return {0, 0};
}

Vector2 PivotOf(const GameObject& object) {
    if (RootCanvasOn(object)) return {0.5f, 0.5f};
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->pivot();
    return {0.5f, 0.5f};
}

// Scale acts first, then rotation, then translation, so the pivot stays at localPosition however
// the object is turned or scaled.
Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.0f), t.localScale());
}

Vector2 Apply(const Matrix4& m, Vector2 p) {
    Vector4 r = m * Vector4(p.x, p.y, 0, 1);
    return {r.x, r.y};
}

Rect Bounds(const std::array<Vector2, 4>& corners) {
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

// Sync must come before the new anchors are stored: a pending Transform move has to be measured
// from the old anchor reference, or the anchored position would absorb the difference. Place then
// shifts the Transform and keeps the anchored position.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    ++_version;
    _anchorMin = min;
    _anchorMax = max;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    ++_version;
    _pivot = pivot;
    Place();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return _anchoredPosition;
}

// No Sync here: the given position replaces any pending Transform move, which Place overwrites.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    ++_version;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Sync();
    ++_version;
    _sizeDelta = sizeDelta;
    Place();
}

bool RectTransform::IsRootCanvasObject() const {
    return RootCanvasOn(gameObject()) != nullptr;
}

// With anchors 0 and 1 across a parent 800 wide, a size delta of -20 gives 780; with equal anchors
// the size is the delta alone.
Vector2 RectTransform::size() const {
    if (Canvas* canvas = RootCanvasOn(gameObject())) return canvas->size();
    GameObject* parent = gameObject().parent();
    Vector2 parentSize = parent ? RectSizeOf(*parent) : Vector2(0, 0);
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    Vector2 p = IsRootCanvasObject() ? Vector2(0.5f, 0.5f) : _pivot;
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

// Measured from the parent's pivot. For a parent 200 wide with pivot 0.5, parentMin is -100;
// anchors 0.25 and 0.75 give a box from -50 to 50, and an own pivot of 0 puts the reference at
// -50.
Vector2 RectTransform::AnchorReference() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return {0, 0};
    Vector2 parentSize = RectSizeOf(*parent);
    Vector2 parentMin = -PivotOf(*parent) * parentSize;
    Vector2 boxMin = parentMin + _anchorMin * parentSize;
    Vector2 boxMax = parentMin + _anchorMax * parentSize;
    return boxMin + (boxMax - boxMin) * _pivot;
}

// Until the first Place there is no remembered position to compare with, so the stored anchored
// position wins over whatever the Transform holds.
void RectTransform::Sync() {
    if (IsRootCanvasObject()) return;
    Vector3 local = transform().localPosition();
    if (_placed && (local.x != _placedLocal.x || local.y != _placedLocal.y))
        _anchoredPosition = Vector2(local.x, local.y) - AnchorReference();
    Place();
}

Vector2 RectTransform::LayOut(Vector2 parentSize, Vector2 parentPivot) {
    // Most rectangles of a frame are where the last pass put them: the change counts tell.
    if (_laidOut && _placed && _laidVersion == _version &&
        _laidTransformChanges == transform().changeCount() && _laidParentSize == parentSize &&
        _laidParentPivot == parentPivot)
        return _laidSize;
    ++_layouts;
    // Below a root canvas, never a root canvas object itself: the pass starts under one.
    Vector2 parentMin = -parentPivot * parentSize;
    Vector2 boxMin = parentMin + _anchorMin * parentSize;
    Vector2 boxMax = parentMin + _anchorMax * parentSize;
    // The same sum as AnchorReference, from the caller's values, which spares looking up the
    // parent.
    Vector2 reference = boxMin + (boxMax - boxMin) * _pivot;
    Vector3 local = transform().localPosition();
    if (_placed && (local.x != _placedLocal.x || local.y != _placedLocal.y))
        _anchoredPosition = Vector2(local.x, local.y) - reference;
    Vector2 placed = reference + _anchoredPosition;
    if (placed.x != local.x || placed.y != local.y)
        transform().SetLocalPosition({placed.x, placed.y, local.z});
    _placedLocal = placed;
    _placed = true;
    _laidOut = true;
    _laidParentSize = parentSize;
    _laidParentPivot = parentPivot;
    _laidVersion = _version;
    // Read after SetLocalPosition, so that this call's own write is not taken for a change by the
    // next one.
    _laidTransformChanges = transform().changeCount();
    _laidSize = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    return _laidSize;
}

// Writes the Transform only when x or y differs, which keeps change counts still for rectangles
// already in place. The local z is kept as it was.
void RectTransform::Place() {
    if (IsRootCanvasObject()) return;
    Vector3 local = transform().localPosition();
    Vector2 placed = AnchorReference() + _anchoredPosition;
    if (placed.x != local.x || placed.y != local.y)
        transform().SetLocalPosition({placed.x, placed.y, local.z});
    _placedLocal = placed;
    _placed = true;
}

// The canvas matrix multiplies the Transforms of the ancestors too, so their rectangles must be
// placed as well as this one. The climb stops below the root canvas, whose place is not laid out
// here.
void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (GameObject* go = &gameObject(); go && !RootCanvasOn(*go); go = go->parent())
        if (auto* rect = go->GetComponent<RectTransform>()) chain.push_back(rect);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

// The root canvas's own Transform is left out: its children are measured from its centre, and
// adding half its size moves the origin to the lower-left corner. With no canvas above, the result
// is relative to the top of the hierarchy.
Matrix4 RectTransform::LocalToCanvasMatrix() const {
    Matrix4 m(1.0f);
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        if (Canvas* canvas = RootCanvasOn(*go)) {
            Vector2 half = canvas->size() * 0.5f;
            return glm::translate(Matrix4(1.0f), Vector3(half.x, half.y, 0)) * m;
        }
        m = LocalMatrix(go->transform()) * m;
    }
    return m;
}

// ScreenMatrix is called for its effect: it refreshes _canvasMatrix and _screenRect, which are
// read next.
std::array<Vector2, 4> RectTransform::GetWorldCorners() {
    ScreenMatrix();
    const Matrix4& m = _canvasMatrix;
    const Rect& r = _screenRect;
    return {Apply(m, {r.xMin(), r.yMin()}), Apply(m, {r.xMin(), r.yMax()}),
            Apply(m, {r.xMax(), r.yMax()}), Apply(m, {r.xMax(), r.yMin()})};
}

// The scale is read after GetWorldCorners, since that call may refresh it.
std::array<Vector2, 4> RectTransform::GetScreenCorners() {
    std::array<Vector2, 4> corners = GetWorldCorners();
    float s = _canvasScale;
    for (Vector2& c : corners) c *= s;
    return corners;
}

Rect RectTransform::GetWorldRect() {
    return Bounds(GetWorldCorners());
}
Rect RectTransform::GetScreenRect() {
    return Bounds(GetScreenCorners());
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) {
    return Apply(ScreenMatrix(), local);
}

// Walks up beside the noted chain. A reparented object shows as a different pointer, a moved one
// as a new transform count, a changed rectangle as a new version; the root canvas must also be the
// last link.
bool RectTransform::ScreenMatrixCurrent() const {
    if (_chain.empty()) return false;
    std::size_t i = 0;
    const GameObject* go = &gameObject();
    for (; go; go = go->parent(), ++i) {
        if (i >= _chain.size() || _chain[i].object != go ||
            _chain[i].transformChanges != go->transform().changeCount())
            return false;
        const auto* rect = go->GetComponent<RectTransform>();
        if (_chain[i].rectVersion != (rect ? rect->_version : 0)) return false;
        if (Canvas* root = RootCanvasOn(*go))
            return i + 1 == _chain.size() && root->screenSize() == _canvasScreen &&
                   root->scaleFactor() == _canvasScale;
    }
    return false;  // no canvas above: nothing to keep
}

// Objects without a rectangle are noted with version 0, matching the comparison in
// ScreenMatrixCurrent.
void RectTransform::NoteChain() {
    _chain.clear();
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        const auto* rect = go->GetComponent<RectTransform>();
        _chain.push_back({go, go->transform().changeCount(), rect ? rect->_version : 0u});
        if (Canvas* root = RootCanvasOn(*go)) {
            _canvasScreen = root->screenSize();
            _canvasScale = root->scaleFactor();
            return;
        }
    }
    _chain.clear();
}

const Matrix4& RectTransform::ScreenMatrix() {
    if (!ScreenMatrixCurrent()) UpdateScreenCache();
    return _screenMatrix;
}

// The order matters: SyncChain may move Transforms, so the matrix is built after it, and the
// change counts are noted last, or the cache would look outdated on its next use.
void RectTransform::UpdateScreenCache() {
    SyncChain();
    _canvasMatrix = LocalToCanvasMatrix();
    const float s = scaleFactor();
    _screenMatrix = glm::scale(Matrix4(1.0f), Vector3(s, s, 1)) * _canvasMatrix;
    _screenRect = rect();
    NoteChain();
    // Outside any canvas nothing is kept (NoteChain leaves the chain empty), but the scale
    // the corners are read with must still be this call's.
    _canvasScale = s;
}

// Takes off the offset, then applies the inverse 2x2 matrix. With scale 2 and offset (100, 50),
// screen (120, 70) gives p = (20, 20), det = 4 and local = (10, 10). On failure local is left
// untouched.
bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) {
    const Matrix4& m = ScreenMatrix();
    // Only the plane of the rectangle matters: invert the 2D part (x, y and the offset).
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f || !std::isfinite(det)) return false;
    Vector2 p = screen - Vector2(m[3][0], m[3][1]);
    local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
    return true;
}

// Tested in local space, so a rotated rectangle is hit by its real shape rather than its bounds.
// The conversion runs first and brings _screenRect up to date.
bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && _screenRect.Contains(local);
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

float RectTransform::scaleFactor() const {
    Canvas* root = canvas();
    return root ? root->scaleFactor() : 1.0f;
}

void RectTransform::Reflect(Reflector& r) {
    // A copy must start where the original stands now, moves through its Transform included.
    if (!r.reading()) Sync();
    r.Field("_anchorMin", _anchorMin);
    r.Field("_anchorMax", _anchorMax);
    r.Field("_anchoredPosition", _anchoredPosition);
    r.Field("_sizeDelta", _sizeDelta);
    r.Field("_pivot", _pivot);
    // Loaded values bypass the setters. Clearing _placed keeps the old Transform position from
    // being read as a move, and the new version makes LayOut and the screen cache work again.
    if (r.reading()) {
        _placed = false;
        ++_version;
    }
}

}  // namespace engine::ui
