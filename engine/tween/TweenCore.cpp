/*
 * Moves a playhead along a timeline of delay and passes and turns its place into an eased fraction
 * for the subclass to show. Advance adds frame time, waits out the delay, then calls Render, which
 * uses Locate and hands the result to Apply. Kill with complete jumps straight to the end, and
 * both routes finish in Complete, while a tween whose tied objects are gone ends through
 * Deactivate alone, without callbacks.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine::detail {

namespace {
// Frame times summed in floating point land a hair either side of a tween's end; within
// this margin the end counts as reached, so a 1 s tween ends on frame 60 of 1/60 s.
constexpr double EndMargin = 1e-5;
}  // namespace

TweenCore::TweenCore(float duration, Ease ease)
    : _duration(std::max(0.0f, duration)), _ease(ease) {}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (_inSequence) {
        Debug::LogWarning("Tween: loops of a tween inside a sequence are fixed once it is added");
        return;
    }
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void TweenCore::SetDelay(float seconds) {
    if (_inSequence) {
        Debug::LogWarning(
            "Tween: the delay of a tween inside a sequence is fixed once it is added");
        return;
    }
    _delay = std::max(0.0f, seconds);
}

void TweenCore::SetLink(GameObject& object) {
    _linked = true;
    _link = Ref<GameObject>(object);
}

void TweenCore::SetTarget(const Object& target) {
    _targeted = true;
    _target = Ref<const Object>(&target);
}

bool TweenCore::HasTarget(const Object& target) const {
    return _targeted && _target.Get() == &target;
}

// A 0.5 s tween with 3 loops gives 1.5. Zero length is tested first, so even an endless tween of
// no length has a finite end.
double TweenCore::FullDuration() const {
    if (_duration <= 0.0) return 0.0;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _duration * _loops;
}

// The flags tell "never tied to anything" from "tied to an object that is now gone"; the empty
// reference alone would look the same.
bool TweenCore::Alive() const {
    if (_linked && !_link) return false;
    if (_targeted && !_target) return false;
    return TargetAlive();
}

TweenCore::Cursor TweenCore::Locate(double position) const {
    if (_duration <= 0.0) return {_loops > 0 ? _loops - 1 : 0, 0.0};
    // The end belongs to the last pass: with 3 loops of 0.5 s, 1.5 gives pass 2 at 0.5, where the
    // division below would give pass 3 at 0, the start value.
    if (_loops > 0 && position >= _duration * _loops) return {_loops - 1, _duration};
    auto cycle = static_cast<long long>(std::floor(position / _duration));
    double local = std::clamp(position - static_cast<double>(cycle) * _duration, 0.0, _duration);
    return {cycle, local};
}

void TweenCore::Render(double position) {
    if (!_started) {
        _started = true;
        Startup();
    }
    _position = position;
    float fraction;
    Cursor at = Locate(position);
    if (_duration <= 0.0) {
        fraction = 1.0f;
    } else {
        fraction = static_cast<float>(at.local / _duration);
    }
    // Flipped before easing, so a yoyo's way back retraces the same curve.
    if (Reversed(at.cycle)) fraction = 1.0f - fraction;
    Apply(Easing::Evaluate(_ease, fraction));
}

void TweenCore::Advance(float deltaTime) {
    if (!_active) return;
    if (!Alive()) {
        Deactivate();
        return;
    }
    _elapsed += deltaTime;
    if (_elapsed < _delay - EndMargin) return;
    // Time beyond the delay counts: 0.52 s elapsed with a 0.5 s delay starts at 0.02. The margin
    // above can let in a slightly negative value, hence the floor.
    double position = std::max(0.0, _elapsed - _delay);
    const double full = FullDuration();
    const bool done = std::isfinite(full) && position >= full - EndMargin;
    if (done) position = full;
    Render(position);
    if (!_active) return;  // a callback on the way killed it
    if (!Alive()) {
        Deactivate();
        return;
    }
    if (done) Complete();
}

void TweenCore::Kill(bool complete) {
    if (!_active) return;
    if (_inSequence) {
        Debug::LogWarning("Tween: a tween inside a sequence ends with its sequence");
        return;
    }
    if (!complete || !Alive()) {
        Deactivate();
        return;
    }
    if (_loops < 0 && _duration > 0.0) {
        // An endless tween completes at the end of the pass it is in.
        Cursor at = Locate(_position);
        // A 1 s tween stopped at 2.3 is in pass 2, so it gets 3 loops and ends at 3.0. The cap
        // keeps the cast within int.
        _loops = static_cast<int>(std::min<long long>(at.cycle + 1, 1 << 30));
    }
    Render(FullDuration());
    if (!_active) return;
    Complete();
}

void TweenCore::Deactivate() {
    if (!_active) return;
    _active = false;
    OnDeactivated();
}

void TweenCore::Complete() {
    // Goes inactive first, so a Kill made from either callback returns at once.
    Deactivate();
    // Moved out first: the callbacks may start new tweens or drop the last handle.
    auto endAction = std::move(_endAction);
    auto onComplete = std::move(_onComplete);
    if (endAction) endAction();
    if (onComplete) onComplete();
}

}  // namespace engine::detail
