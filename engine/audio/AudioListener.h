#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where sounds are heard from, and the application-wide volume: 0 silences every sound,
// 1 plays them as authored (the game's sound switch). The volume is kept and reported even
// when no audio device plays.
class AudioListener : public Component {
public:
    static void SetVolume(float volume);
    static float GetVolume() { return _volume; }

private:
    static inline float _volume = 1.0f;
};

}  // namespace engine
