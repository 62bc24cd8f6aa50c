#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips: one main clip (Play / Stop, optionally looping) and any number of one-shots
// on top, each heard to its end however many overlap. Whether it is playing is kept from the
// clips' lengths on the engine's unscaled clock, so it reads the same with or without an
// audio device. Authored fields: "_clip" (a path), "_volume", "_pitch", "_loop",
// "_playOnAwake", "_mute".
class AudioSource : public Component {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    // Plays `clip` once at volume times `volumeScale`, overlapping whatever plays already.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

private:
    AudioSystem* Audio() const;
    double Now() const;
    void PushLevels();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;

    AudioSystem::VoiceId _voice = 0;
    bool _playing = false;
    double _playStart = 0.0;
    double _playEnd = 0.0;      // when the main clip ends (ignored while looping)
    double _oneShotsEnd = 0.0;  // when the last one-shot ends
};

}  // namespace engine
