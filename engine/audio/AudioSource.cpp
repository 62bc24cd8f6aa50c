/*
 * Keeps two records for a source: the voices it starts in the audio system, and its own start and
 * end times on the unscaled clock. Play and Stop update both, while isPlaying looks at the times
 * only, so it works when there is no system. Changes of volume, pitch and mute go through
 * PushLevels to the voices the source still owns.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(engine::AudioSource)

namespace engine {

namespace {
// The same range the audio system applies to a voice, so the times worked out here match what is
// heard; it also keeps a pitch of 0 from dividing by zero.
float SafePitch(float pitch) {
    return std::clamp(pitch, 0.01f, 16.0f);
}
}  // namespace

void AudioSource::Reflect(Reflector& r) {
    r.Field("_clip", _clip);
    r.Field("_volume", _volume);
    r.Field("_pitch", _pitch);
    r.Field("_loop", _loop);
    r.Field("_playOnAwake", _playOnAwake);
    r.Field("_mute", _mute);
}

AudioSystem* AudioSource::Audio() const {
    return engine().GetSystem<AudioSystem>();
}

double AudioSource::Now() const {
    return engine().time().unscaledTime;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    if (auto* audio = Audio()) audio->StopAll(this);
    _voice = 0;
    _playing = false;
    // Stop leaves one-shots running; disabling silences them too, so their end time is cleared as
    // well.
    _oneShotsEnd = 0.0;
}

void AudioSource::OnDestroy() {
    if (auto* audio = Audio()) audio->StopAll(this);
}

void AudioSource::Play() {
    if (!_clip) return;
    auto* audio = Audio();
    // Stopping the old main voice makes a second Play restart the clip, not overlap it. If that
    // voice has since gone to another sound, its id is no longer found and nothing is stopped.
    if (audio && _voice) audio->Stop(_voice);
    _voice =
        audio ? audio->Play(_clip, _mute ? 0.0f : _volume, 1.0f, _pitch, _loop, this, false) : 0;
    _playing = true;
    _playStart = Now();
    // A 2 second clip at pitch 0.5 ends 4 seconds after it starts.
    _playEnd = _playStart + _clip->length() / SafePitch(_pitch);
}

void AudioSource::Stop() {
    if (auto* audio = Audio(); audio && _voice) audio->Stop(_voice);
    _voice = 0;
    _playing = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (auto* audio = Audio())
        audio->Play(clip, _mute ? 0.0f : _volume, std::max(0.0f, volumeScale), _pitch, false, this,
                    true);
    // The latest end wins: a short one-shot started during a long one must not shorten the time.
    _oneShotsEnd = std::max(_oneShotsEnd, Now() + clip->length() / SafePitch(_pitch));
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    const bool main = _playing && (_loop || now < _playEnd);
    return main || now < _oneShotsEnd;
}

void AudioSource::PushLevels() {
    if (auto* audio = Audio()) audio->SetOwnerLevels(this, _volume, _pitch, _mute);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    PushLevels();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    PushLevels();
}

void AudioSource::SetLoop(bool loop) {
    if (_loop && !loop && _playing && _clip) {
        // The clip plays to the end of its current round and stops there.
        const double round = _clip->length() / SafePitch(_pitch);
        // With a 2 second round and 5 seconds elapsed, fmod gives 1, so the clip ends 1 second
        // from now.
        const double elapsed = Now() - _playStart;
        _playEnd = Now() + (round > 0.0 ? round - std::fmod(elapsed, round) : 0.0);
    }
    _loop = loop;
    if (auto* audio = Audio(); audio && _voice) audio->SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushLevels();
}

}  // namespace engine
