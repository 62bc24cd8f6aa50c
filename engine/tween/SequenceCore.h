#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens, callbacks and pauses. It owns the tweens put into it; they follow its
// playhead and have no life of their own (their delay shifts them along its timeline, their
// loops repeat inside their slot). It plays with its own loops and ease (linear unless set).
//
// Each frame the sequence sweeps from where its playhead was to where it is now: tweens whose
// slot meets that stretch are shown at the new point, in time order (so a tween that starts
// where another ends reads that one's end value), and callbacks inside the stretch run once
// per pass in either direction of a yoyo.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendCallback(std::function<void()> callback);
    bool AppendInterval(float seconds);

    void Render(double position) override;

protected:
    bool TargetAlive() const override;
    void OnDeactivated() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        std::function<void()> callback;
        double start;
        double end;
    };

    bool CanChange(const char* what) const;
    bool CanTake(const std::shared_ptr<TweenCore>& tween) const;
    void Place(const std::shared_ptr<TweenCore>& tween, double at);
    void Layout();
    double Display(long long cycle, double local) const;
    void Sweep(double from, double to);
    void ShowChild(Item& item, double displayed);
    void RenderTo(double position);
    void Rewind();
    void FastForward();

    std::vector<Item> _items;
    std::vector<std::size_t> _forward;   // by start, then by order of adding
    std::vector<std::size_t> _backward;  // by end, latest first
    double _lastInsert = 0.0;
    bool _includeStart = true;
    bool _rendering = false;
};

}  // namespace engine::detail
