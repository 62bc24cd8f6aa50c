#pragma once

#include "engine/core/Component.h"
#include "game/flow/sounds/SoundName.h"

namespace Sounds {

// Plays the game's one-shot sound effects by name through one audio source.
class SoundManager : public engine::Component {
public:
    static inline SoundManager* Instance = nullptr;

    void PlayEffect(SoundName soundName);
};

}  // namespace Sounds
