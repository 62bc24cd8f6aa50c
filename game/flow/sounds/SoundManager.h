#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/sounds/Sound.h"
#include "game/flow/sounds/SoundName.h"

namespace Sounds {

// Plays the game's one-shot sound effects by name through one audio source. The instance
// created last is reachable through Instance.
class SoundManager : public engine::Component {
public:
    static inline SoundManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // Plays the clip paired with the name once, over anything already playing.
    void PlayEffect(SoundName soundName);

private:
    engine::Ref<engine::AudioSource> _sfx;
    std::vector<Sound> _sounds;
    std::map<SoundName, std::shared_ptr<engine::AudioClip>> _soundDictionary;
};

}  // namespace Sounds
