/*
 * Builds tween cores, hands each to the engine's TweenManager, which keeps it alive, and returns a
 * weak handle to it. The Kill overloads for transforms and components find the engine and pass on
 * to the general one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/AlphaTweenCore.h"
#include "engine/tween/SequenceCore.h"

namespace engine::Tweens {

Tween ToAlpha(Engine& engine, std::function<Color()> getter, std::function<void(Color)> setter,
              float endAlpha, float duration) {
    auto core = std::make_shared<detail::AlphaTweenCore>(std::move(getter), std::move(setter),
                                                         endAlpha, duration);
    TweenManager::Of(engine).Add(core);
    return Tween(core);
}

Tween ToFill(Engine& engine, std::function<float()> getter, std::function<void(float)> setter,
             float endFill, float duration) {
    // Easing may overshoot, so a value of 1.1 reaches the setter as 1. The wrapper itself is never
    // empty, so an empty setter has to be caught here.
    std::function<void(float)> clamped = [setter = std::move(setter)](float v) {
        if (setter) setter(std::clamp(v, 0.0f, 1.0f));
    };
    return To<float>(engine, std::move(getter), std::move(clamped), std::clamp(endFill, 0.0f, 1.0f),
                     duration);
}

engine::Sequence Sequence(Engine& engine) {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Of(engine).Add(core);
    return engine::Sequence(core);
}

Tween DelayedCall(Engine& engine, float seconds, std::function<void()> callback,
                  bool ignoreTimeScale) {
    // The wait is the tween's length, not its delay, so SetDelay adds to it and Kill with complete
    // runs the callback early.
    auto core = std::make_shared<detail::TweenCore>(seconds, Ease::Linear);
    core->SetEndAction(std::move(callback));
    core->SetUnscaled(ignoreTimeScale);
    TweenManager::Of(engine).Add(core);
    return Tween(core);
}

int Kill(Engine& engine, const Object& target, bool complete) {
    // Looks the manager up without creating one: with no manager there is nothing to kill.
    auto* manager = engine.GetSystem<TweenManager>();
    return manager ? manager->Kill(target, complete) : 0;
}

int Kill(const Transform& target, bool complete) {
    return Kill(target.gameObject().engine(), target, complete);
}

int Kill(const Component& target, bool complete) {
    return Kill(target.engine(), target, complete);
}

}  // namespace engine::Tweens
