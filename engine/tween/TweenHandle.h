#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Sequence;

// What every tween handle offers. A handle is a cheap weak reference: copying it copies the
// reference, and every call on a handle whose tween has ended (or that never had one) does
// nothing, so components may keep one in a field and kill it whenever they like.
//
// Settle loops and delay before the tween first plays (or before putting it into a
// sequence); the ease and the callback may change at any time.
template <class Derived>
class TweenHandle {
public:
    // Still playing (or waiting for its delay).
    bool IsActive() const {
        auto core = _core.lock();
        return core && core->active();
    }
    // Stops it where it is; with `complete`, it jumps to its end first and calls OnComplete
    // once. A tween inside a sequence ends with its sequence.
    void Kill(bool complete = false) {
        if (auto core = _core.lock()) core->Kill(complete);
    }
    Derived& SetEase(Ease ease) {
        if (auto core = _core.lock()) core->SetEase(ease);
        return Self();
    }
    // `loops` passes in all (-1 for endless), each restarting or going back the way it came.
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto core = _core.lock()) core->SetLoops(loops, type);
        return Self();
    }
    Derived& SetDelay(float seconds) {
        if (auto core = _core.lock()) core->SetDelay(seconds);
        return Self();
    }
    // With `unscaled`, it runs on real time and keeps going while the game's time scale is 0.
    Derived& SetUpdate(bool unscaled) {
        if (auto core = _core.lock()) core->SetUnscaled(unscaled);
        return Self();
    }
    // Ties it to an object's life: once the object is destroyed the tween is killed without
    // completing and without touching anything.
    Derived& SetLink(GameObject& object) {
        if (auto core = _core.lock()) core->SetLink(object);
        return Self();
    }
    // The object it animates: Tweens::Kill(target) finds it, and it ends silently when the
    // target is destroyed. Transform tweens have their transform as target already.
    Derived& SetTarget(const Object& target) {
        if (auto core = _core.lock()) core->SetTarget(target);
        return Self();
    }
    // Called once when it reaches its end (or is killed with complete), not when killed
    // otherwise or when its target dies.
    Derived& OnComplete(std::function<void()> callback) {
        if (auto core = _core.lock()) core->SetOnComplete(std::move(callback));
        return Self();
    }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    std::weak_ptr<detail::TweenCore> _core;

private:
    friend class Sequence;
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace engine
