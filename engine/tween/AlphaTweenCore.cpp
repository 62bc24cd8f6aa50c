/*
 * Blends a colour's alpha from the value read at startup to a fixed end, through a getter and
 * setter pair.
 */
#include "engine/tween/AlphaTweenCore.h"

#include <utility>

namespace engine::detail {

AlphaTweenCore::AlphaTweenCore(std::function<Color()> getter, std::function<void(Color)> setter,
                               float endAlpha, float duration)
    : TweenCore(duration, Ease::OutQuad),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _end(endAlpha),
      _start(endAlpha) {}

void AlphaTweenCore::Startup() {
    // Without a getter the start keeps the end alpha from the constructor, so the alpha stands
    // still.
    if (_getter) _start = _getter().a;
}

void AlphaTweenCore::Apply(float t) {
    if (!_setter) return;
    Color c = _getter ? _getter() : Color{};
    c.a = _start + (_end - _start) * t;
    _setter(c);
}

}  // namespace engine::detail
