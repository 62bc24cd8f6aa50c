#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class SequenceCore;

// The timeline of one tween or sequence: its settings, its playhead and what it does at the
// end. Handles (Tween, Sequence) point here weakly; the manager or an enclosing sequence owns
// it. Subclasses say what a point of the timeline means for their value.
class TweenCore {
public:
    TweenCore(float duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    void SetEase(Ease ease) { _ease = ease; }
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetLink(GameObject& object);
    void SetTarget(const Object& target);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    // Runs at the end before OnComplete (the body of a delayed call).
    void SetEndAction(std::function<void()> action) { _endAction = std::move(action); }

    bool active() const { return _active; }
    bool started() const { return _started; }
    bool unscaled() const { return _unscaled; }
    bool inSequence() const { return _inSequence; }
    float delay() const { return _delay; }
    bool HasTarget(const Object& target) const;
    // One play-through with every loop, without the delay; infinite for endless loops.
    double FullDuration() const;

    // A tween on its own: moves the playhead by `deltaTime` and finishes at the end.
    void Advance(float deltaTime);
    // Stops it; with `complete`, first jumps to the end and calls OnComplete.
    void Kill(bool complete);
    // Places the playhead (0..FullDuration()) and shows the value there.
    virtual void Render(double position);
    // Whether the objects it is tied to and the ones it moves are still alive.
    bool Alive() const;

protected:
    struct Cursor {
        long long cycle;
        double local;  // 0..duration within that pass
    };
    Cursor Locate(double position) const;
    bool Reversed(long long cycle) const { return _loopType == LoopType::Yoyo && (cycle & 1); }

    // Reads the start value, the first time the tween is shown.
    virtual void Startup() {}
    // Shows the value at an eased fraction of one pass.
    virtual void Apply(float /*easedFraction*/) {}
    virtual bool TargetAlive() const { return true; }
    virtual void OnDeactivated() {}

    void MarkStarted() { _started = true; }
    void Deactivate();
    void Complete();

    double _duration;
    Ease _ease;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    double _position = 0.0;

private:
    friend class SequenceCore;

    float _delay = 0.0f;
    bool _unscaled = false;
    bool _active = true;
    bool _started = false;
    bool _inSequence = false;
    double _elapsed = 0.0;
    bool _linked = false;
    Ref<GameObject> _link;
    bool _targeted = false;
    Ref<const Object> _target;
    std::function<void()> _onComplete;
    std::function<void()> _endAction;
};

}  // namespace engine::detail
