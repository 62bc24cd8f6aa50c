/*
 * Plays child tweens and callbacks by moving a playhead along a timeline. The adding calls fill
 * the item list and stretch the duration until the first render, which sorts the items and closes
 * the list. From then on the old and new positions are split into cycle and local time, mapped
 * through yoyo and ease, and the stretch between them is swept. Callbacks may end the sequence in
 * the middle of a sweep, so the loops check active() as they go.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Debug.h"

namespace engine::detail {

namespace {
// A stall longer than this many passes of a short looping sequence skips the passes in
// between instead of replaying each one.
constexpr long long MaxPassesPerFrame = 1000;
}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.0f, Ease::Linear) {}

bool SequenceCore::CanChange(const char* what) const {
    // The index lists are built once, at the start, so an item added later would not be visited.
    if (started()) {
        Debug::LogWarning("Sequence: {} after the sequence has started is ignored", what);
        return false;
    }
    if (!active()) {
        Debug::LogWarning("Sequence: {} on a sequence that has ended is ignored", what);
        return false;
    }
    return true;
}

bool SequenceCore::CanTake(const std::shared_ptr<TweenCore>& tween) const {
    if (!CanChange("adding a tween")) return false;
    if (!tween || !tween->active()) {
        Debug::LogWarning("Sequence: a tween that has ended cannot be added");
        return false;
    }
    if (tween.get() == this) {
        Debug::LogWarning("Sequence: a sequence cannot contain itself");
        return false;
    }
    // Two parents would each render the same child at their own time.
    if (tween->inSequence()) {
        Debug::LogWarning("Sequence: the tween is already part of a sequence");
        return false;
    }
    if (tween->started()) {
        Debug::LogWarning("Sequence: a tween that has already started cannot be added");
        return false;
    }
    return true;
}

// The delay moves the slot but not _lastInsert, so a tween joined next does not inherit it. With
// _duration 2, appending a tween of delay 0.5 and full length 1 gives the slot 2.5 to 3.5, sets
// _duration to 3.5 and leaves _lastInsert at 2.
void SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, double at) {
    if (tween->_loops < 0) {
        Debug::LogWarning("Sequence: endless loops cannot play inside a sequence; it plays once");
        tween->_loops = 1;
    }
    tween->_inSequence = true;
    Item item;
    item.tween = tween;
    item.start = std::max(0.0, at) + tween->delay();
    item.end = item.start + tween->FullDuration();
    _duration = std::max(_duration, item.end);
    _lastInsert = std::max(0.0, at);
    _items.push_back(std::move(item));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanTake(tween)) return false;
    Place(tween, _duration);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanTake(tween)) return false;
    double at = _lastInsert;
    Place(tween, at);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanTake(tween)) return false;
    Place(tween, at);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    if (!CanChange("adding a callback")) return false;
    Item item;
    item.callback = std::move(callback);
    item.start = item.end = _duration;
    _lastInsert = _duration;
    _items.push_back(std::move(item));
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanChange("adding an interval")) return false;
    // Taken before the duration grows, so a Join after an interval starts where the pause begins.
    _lastInsert = _duration;
    _duration += std::max(0.0f, seconds);
    return true;
}

// One child with a dead target makes the whole sequence count as dead.
bool SequenceCore::TargetAlive() const {
    for (const Item& item : _items)
        if (item.tween && !item.tween->Alive()) return false;
    return true;
}

void SequenceCore::OnDeactivated() {
    for (Item& item : _items)
        if (item.tween) item.tween->Deactivate();
}

void SequenceCore::Layout() {
    _forward.resize(_items.size());
    std::iota(_forward.begin(), _forward.end(), std::size_t{0});
    std::stable_sort(_forward.begin(), _forward.end(), [this](std::size_t a, std::size_t b) {
        return _items[a].start < _items[b].start;
    });
    _backward.assign(_forward.size(), 0);
    // Starts with the highest index first (2, 1, 0 for three items), so after the stable sort,
    // items that end together run in the reverse of their order of adding.
    std::iota(_backward.rbegin(), _backward.rend(), std::size_t{0});
    std::stable_sort(_backward.begin(), _backward.end(), [this](std::size_t a, std::size_t b) {
        return _items[a].end > _items[b].end;
    });
}

// The reversal comes before the ease, so a backward pass retraces the same eased curve: with
// _duration 4, local 1 of a reversed cycle becomes 3, and the ease is given 0.75. The division
// needs a _duration above zero, which RenderTo ensures by returning early. Overshooting eases can
// give a point outside the timeline.
double SequenceCore::Display(long long cycle, double local) const {
    double x = Reversed(cycle) ? _duration - local : local;
    if (_ease != Ease::Linear)
        x = static_cast<double>(Easing::Evaluate(_ease, static_cast<float>(x / _duration))) *
            _duration;
    return x;
}

void SequenceCore::ShowChild(Item& item, double displayed) {
    TweenCore& child = *item.tween;
    const double full = child.FullDuration();
    const double local = std::clamp(displayed - item.start, 0.0, full);
    // Decided before Render changes the child, so the end actions run on arrival and not again
    // while later sweeps hold the child at its end.
    const bool reachesEnd = local >= full && (!child.started() || child._position < full);
    child.Render(local);
    if (!reachesEnd) return;
    // A tween inside a sequence finishes each time the sequence carries it to its end.
    auto endAction = child._endAction;
    auto onComplete = child._onComplete;
    if (endAction) endAction();
    if (onComplete) onComplete();
}

// A forward sweep runs callbacks after from and up to to: one at 2 runs in the sweep from 1.5 to 2
// and not again from 2 to 2.5. _includeStart also lets in the starting point, without which a
// callback at 0 would be skipped on the first pass.
void SequenceCore::Sweep(double from, double to) {
    const bool inclusive = _includeStart;
    _includeStart = false;
    if (to >= from) {
        for (std::size_t index : _forward) {
            Item& item = _items[index];
            if (item.tween) {
                // Touching the stretch is enough: a slot of 1 to 2 swept from 1.5 to 3 is shown at
                // its end, so a long frame does not leave it short.
                if (item.start <= to && item.end >= from) ShowChild(item, to);
            } else if ((inclusive ? item.start >= from : item.start > from) && item.start <= to) {
                auto callback = item.callback;  // it may end the sequence and drop the item
                if (callback) callback();
            }
            if (!active()) return;
        }
    } else {
        // Backwards, the point at from is left out: a callback at a yoyo's turning point already
        // ran on the way there.
        for (std::size_t index : _backward) {
            Item& item = _items[index];
            if (item.tween) {
                if (item.start <= from && item.end >= to) ShowChild(item, to);
            } else if (item.start >= to && item.start < from) {
                auto callback = item.callback;
                if (callback) callback();
            }
            if (!active()) return;
        }
    }
}

// Goes from the latest end to the earliest, so when several children drive one value, the earliest
// writes last and its start value stands. Render is called directly, which keeps the children's
// end actions from running.
void SequenceCore::Rewind() {
    for (std::size_t index : _backward) {
        Item& item = _items[index];
        if (item.tween && item.tween->started()) item.tween->Render(0.0);
    }
}

// The counterpart of Rewind for passes played backwards: in forward order, the latest child writes
// last and its end value stands.
void SequenceCore::FastForward() {
    for (std::size_t index : _forward) {
        Item& item = _items[index];
        if (item.tween) item.tween->Render(item.tween->FullDuration());
    }
}

void SequenceCore::Render(double position) {
    // A callback that completes its own sequence ends it where it is, without a second sweep.
    if (_rendering) return;
    _rendering = true;
    RenderTo(position);
    _rendering = false;
}

// Splits a move across passes into one sweep per pass. With _duration 2, linear ease and Restart
// loops, going from cycle 0 at 1.5 to cycle 2 at 0.5 sweeps 1.5 to 2, rewinds, sweeps 0 to 2,
// rewinds, and sweeps 0 to 0.5.
void SequenceCore::RenderTo(double position) {
    if (!started()) {
        MarkStarted();
        Layout();
        _position = 0.0;
        _includeStart = true;
    }
    if (_duration <= 0.0) {
        // Only callbacks and instant tweens: they all happen at the first showing.
        if (_includeStart) Sweep(0.0, 0.0);
        _position = position;
        return;
    }
    Cursor from = Locate(_position);
    const Cursor to = Locate(position);
    // A jump from cycle 0 to cycle 5000 resumes at the start of cycle 4999; callbacks of the
    // skipped passes do not run.
    if (to.cycle - from.cycle > MaxPassesPerFrame) {
        from = {to.cycle - 1, 0.0};
        if (_loopType == LoopType::Restart) Rewind();
    }
    while (from.cycle < to.cycle) {
        Sweep(Display(from.cycle, from.local), Display(from.cycle, _duration));
        if (!active()) return;
        ++from.cycle;
        from.local = 0.0;
        // A restart jumps to 0, so the children are put back and callbacks at 0 belong to the new
        // pass. A yoyo pass begins where the last one ended, and callbacks there have already run.
        if (_loopType == LoopType::Restart) {
            Rewind();
            _includeStart = true;
        }
    }
    while (from.cycle > to.cycle) {
        // Only a sequence inside a yoyo sequence is played backwards through its passes.
        Sweep(Display(from.cycle, from.local), Display(from.cycle, 0.0));
        if (!active()) return;
        --from.cycle;
        from.local = _duration;
        if (_loopType == LoopType::Restart) FastForward();
    }
    // After a crossed boundary from.local is the entry edge of this pass; otherwise it is the old
    // playhead.
    Sweep(Display(to.cycle, from.local), Display(to.cycle, to.local));
    if (active()) _position = position;
}

}  // namespace engine::detail
