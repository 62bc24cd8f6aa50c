#include "game/flow/sounds/SoundManager.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Sounds::SoundManager)

namespace Sounds {

void Sound::Reflect(engine::Reflector& r) {
    r.Field("SoundName", SoundName);
    r.Field("AudioClip", AudioClip);
}

void SoundManager::Reflect(engine::Reflector& r) {
    r.Field("_sfx", _sfx);
    r.Field("_sounds", _sounds);
}

void SoundManager::Awake() {
    Instance = this;
    _soundDictionary.clear();
    // A later pairing of the same name replaces the earlier one.
    for (const Sound& sound : _sounds) _soundDictionary[sound.SoundName] = sound.AudioClip;
}

void SoundManager::OnDestroy() {
    // The field must never point at a destroyed manager.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayEffect(SoundName soundName) {
    auto it = _soundDictionary.find(soundName);
    if (it == _soundDictionary.end() || !it->second) {
        engine::Debug::LogWarning("Sound not found: " +
                                  std::string(engine::EnumNames<SoundName>::Name(soundName)));
        return;
    }
    if (_sfx) _sfx->PlayOneShot(it->second);
}

}  // namespace Sounds
