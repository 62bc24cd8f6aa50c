#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a sequence made by Tweens::Sequence(engine). Fill it in the frame it is made:
// once it has started, additions are ignored with a warning. A tween put into a sequence
// belongs to it from then on (its own handle still reports whether it plays). A sequence's
// own ease applies to its whole timeline and is linear unless set.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::SequenceCore> core);

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last thing appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

    // Lets a sequence sit in a Tween field or inside another sequence.
    operator Tween() const { return Tween(_core); }

private:
    std::shared_ptr<detail::SequenceCore> Lock() const;
};

}  // namespace engine
