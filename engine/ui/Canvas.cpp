/*
 * Converts between screen pixels and canvas units and finds the root canvas of an object. Sizes
 * come from ScaleFor, which blends the width and height ratios and remembers its last answer.
 * While enabled, the canvas is listed with the engine's UISystem, if there is one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Canvas)

namespace engine::ui {

namespace {
// Both sizes are above 0 by the time they are added, so an infinite one cannot cancel out and
// makes the sum infinite.
bool Usable(Vector2 size) {
    return size.x > 0 && size.y > 0 && std::isfinite(size.x + size.y);
}
}  // namespace

void Canvas::SetReferenceResolution(Vector2 resolution) {
    if (!Usable(resolution)) {
        Debug::LogWarning(
            "Canvas '{}': reference resolution {}x{} ignored, expected two sizes above 0", name(),
            resolution.x, resolution.y);
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = math::Clamp01(match);
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (!Usable(pixels)) {
        Debug::LogWarning("Canvas '{}': screen size {}x{} ignored, expected two sizes above 0",
                          name(), pixels.x, pixels.y);
        return;
    }
    _screenSize = pixels;
}

Vector2 Canvas::screenSize() const {
    if (_screenSize) return *_screenSize;
    if (auto* system = engine().GetSystem<UISystem>()) return system->screenSize();
    return _referenceResolution;
}

float Canvas::scaleFactor() const {
    return ScaleFor(screenSize());
}

float Canvas::ScaleFor(Vector2 screen) const {
    Vector2 reference = Usable(_referenceResolution) ? _referenceResolution : Vector2(1080, 1920);
    // The remembered scale is compared with all of its inputs, so the setters need not reset it.
    if (_scaleKnown && screen == _scaleScreen && reference == _scaleReference &&
        _matchWidthOrHeight == _scaleMatch)
        return _scale;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // A 2160x1920 screen on a 1080x1920 reference has logarithms 1 and 0; a match of 0.5 gives 2
    // to the power 0.5, about 1.41.
    _scale = std::exp2(math::Lerp(logWidth, logHeight, math::Clamp01(_matchWidthOrHeight)));
    _scaleKnown = true;
    _scaleScreen = screen;
    _scaleReference = reference;
    _scaleMatch = _matchWidthOrHeight;
    return _scale;
}

Vector2 Canvas::size() const {
    // Read once, so the scale and the division use the same screen.
    const Vector2 screen = screenSize();
    return screen / ScaleFor(screen);
}

Vector2 Canvas::SizeOn(const UISystem& system) const {
    const Vector2 screen = _screenSize ? *_screenSize : system.screenSize();
    return screen / ScaleFor(screen);
}

void Canvas::OnEnable() {
    if (auto* system = engine().GetSystem<UISystem>()) system->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* system = engine().GetSystem<UISystem>()) system->RemoveCanvas(*this);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (GameObject* go = gameObject().parent(); go; go = go->parent())
        if (go->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* go = &object; go; go = go->parent())
        if (auto* canvas = go->GetComponent<Canvas>()) found = canvas;
    return found;
}

void Canvas::Reflect(Reflector& r) {
    r.Field("_referenceResolution", _referenceResolution);
    r.Field("_matchWidthOrHeight", _matchWidthOrHeight);
    r.Field("_sortOrder", _sortOrder);
    // Reading writes the fields directly, past the setters and their checks, so the same limits
    // are applied here. A bad resolution becomes the default rather than keeping an earlier value
    // as the setter does.
    if (r.reading()) {
        if (!Usable(_referenceResolution)) {
            Debug::LogWarning(
                "{}, {}: Canvas _referenceResolution must be two sizes above 0; "
                "using 1080x1920",
                r.context().source, r.context().where);
            _referenceResolution = {1080, 1920};
        }
        _matchWidthOrHeight = math::Clamp01(_matchWidthOrHeight);
    }
}

}  // namespace engine::ui
