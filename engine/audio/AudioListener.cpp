/*
 * Registers the listener component and stores the shared volume, turning negative, infinite or NaN
 * input into 0.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::AudioListener)

namespace engine {

void AudioListener::SetVolume(float volume) {
    _volume = std::isfinite(volume) && volume > 0.0f ? volume : 0.0f;
}

}  // namespace engine
