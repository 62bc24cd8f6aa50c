#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

class Engine;

// Making tweens that are not bound to a transform. Each takes the engine whose frames drive
// it (a component passes engine()).
namespace Tweens {

// Any value reached through a getter and a setter: float, Vector2/3/4 or Color. The start is
// read when the tween first plays.
template <class T>
Tween To(Engine& engine, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto core = std::make_shared<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter),
                                                            end, duration);
    TweenManager::Of(engine).Add(core);
    return Tween(core);
}

// Fades the alpha of a colour (an image's or a label's) to `endAlpha`; the other channels
// stay whatever they are while it plays.
Tween ToAlpha(Engine& engine, std::function<Color()> getter, std::function<void(Color)> setter,
              float endAlpha, float duration);

// A fill amount, kept within 0..1.
Tween ToFill(Engine& engine, std::function<float()> getter, std::function<void(float)> setter,
             float endFill, float duration);

// An empty sequence to fill with Append, Join, Insert, AppendCallback and AppendInterval.
engine::Sequence Sequence(Engine& engine);

// Calls `callback` after `seconds`; by default on real time, so it comes even while the game
// is paused with a time scale of 0. Tie it to an object with SetLink when the callback uses
// that object.
Tween DelayedCall(Engine& engine, float seconds, std::function<void()> callback,
                  bool ignoreTimeScale = true);

// Kills every tween whose target is `target` (a transform for the transform tweens,
// or whatever SetTarget named); returns how many.
int Kill(Engine& engine, const Object& target, bool complete = false);
int Kill(const Transform& target, bool complete = false);
int Kill(const Component& target, bool complete = false);

}  // namespace Tweens
}  // namespace engine
