#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/flow/sounds/SoundName.h"

namespace engine {
class Reflector;
}

namespace Sounds {

// One authored pairing of an effect's name with its clip.
struct Sound {
    Sounds::SoundName SoundName = Sounds::SoundName::BrickWall;
    std::shared_ptr<engine::AudioClip> AudioClip;
    void Reflect(engine::Reflector& r);
};

}  // namespace Sounds
