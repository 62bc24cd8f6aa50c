/*
 * Forwards each building call to the shared sequence core and returns the handle for chaining. The
 * core is held weakly, so once it is gone the calls do nothing.
 */
#include "engine/tween/Sequence.h"

#include <utility>

namespace engine {

Sequence::Sequence(std::weak_ptr<detail::SequenceCore> core)
    : TweenHandle(std::weak_ptr<detail::TweenCore>(core.lock())) {}

std::shared_ptr<detail::SequenceCore> Sequence::Lock() const {
    // The cast is unchecked: _core must refer to a SequenceCore or be empty.
    return std::static_pointer_cast<detail::SequenceCore>(_core.lock());
}

Sequence& Sequence::Append(const Tween& tween) {
    // A tween whose core is gone arrives as null, which the core refuses with a warning.
    if (auto core = Lock()) core->Append(tween._core.lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = Lock()) core->Join(tween._core.lock());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto core = Lock()) core->Insert(seconds, tween._core.lock());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto core = Lock()) core->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Lock()) core->AppendInterval(seconds);
    return *this;
}

}  // namespace engine
