#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Obstacles::Beam {

// The balancing beam. Its static event reports any character falling off the road.
class Beam : public engine::Component {
public:
    static inline engine::Event<> CharacterFell;

    static void CharacterFellInvoke() {
        if (CharacterFell.HasSubscribers()) CharacterFell.Invoke();
    }
};

}  // namespace Obstacles::Beam
