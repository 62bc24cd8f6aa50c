#pragma once

#include <memory>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to one running tween (or a sequence seen as one). Made by the DO... functions and
// Tweens::To; an empty handle is inactive.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace engine
