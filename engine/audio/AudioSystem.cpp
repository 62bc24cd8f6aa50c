/*
 * Opens an OpenAL device or an in-memory loopback device, creates a fixed pool of sources on it,
 * and hands these out as voices. Play picks a voice, gives it the clip's buffer and levels, and
 * returns an id that Stop, SetLoop and IsPlaying look up later; the owner pointer reaches all
 * voices of one source. Each clip is uploaded once and its buffer is kept until the system is
 * destroyed. Calls that touch OpenAL voices first go through MakeCurrent, which also turns them
 * away when there is no device.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/QuietStderr.h"

namespace engine {

namespace {

// Makes a new context current, or gives the device and context back when that fails.
bool MakeCurrentOrClose(ALCdevice* device, ALCcontext* context) {
    // On failure the context goes before the device, because OpenAL will not close a device that
    // still has contexts.
    if (context && alcMakeContextCurrent(context)) return true;
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
}

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}

}  // namespace

AudioSystem::AudioSystem(AudioOutput output, std::string silentReason) : _output(output) {
    switch (output) {
        case AudioOutput::Device:
            if (!OpenDevice())
                Debug::LogWarning("No audio device could be opened: the game plays silently");
            break;
        case AudioOutput::Offline:
            if (!OpenLoopback())
                Debug::LogWarning("Offline audio mixing is not available: sounds stay silent");
            break;
        case AudioOutput::Silent:
            Debug::LogWarning("Audio is off ({}): the game plays silently", silentReason);
            break;
    }
    if (_device) CreateVoices();
}

AudioSystem::~AudioSystem() {
    if (!_device) return;
    alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
    for (Voice& v : _voices) {
        alSourceStop(v.Source);
        // A buffer still attached to a source cannot be deleted, so every source lets go of its
        // buffer before the buffers are deleted below.
        alSourcei(v.Source, AL_BUFFER, 0);
        alDeleteSources(1, &v.Source);
    }
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.Name);
    // The context must stop being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(AsDevice(_device));
}

bool AudioSystem::OpenDevice() {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
        if (device) context = alcCreateContext(device, nullptr);
    }
    if (!device) return false;
    if (!MakeCurrentOrClose(device, context)) return false;
    // The members are set only once the context is current, so a non-null _device means that both
    // are ready.
    _device = device;
    _context = context;
    return true;
}

bool AudioSystem::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    // The loopback calls belong to an extension, so they are looked up by name at run time and
    // checked for null.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    // Stereo floats at a fixed rate: RenderOffline sizes its buffer for two floats per frame and
    // relies on this format.
    std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY,
                                      OfflineSampleRate,
                                      ALC_HRTF_SOFT,
                                      ALC_FALSE};
#ifdef ALC_OUTPUT_LIMITER_SOFT
    // Tests add mixes up; a limiter would bend the sums.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
#endif
    // A zero ends the attribute list, so it has to be added last.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!MakeCurrentOrClose(device, context)) return false;
    _device = device;
    _context = context;
    return true;
}

void AudioSystem::CreateVoices() {
    _voices.resize(VoiceCount);
    for (Voice& v : _voices) {
        alGenSources(1, &v.Source);
        // Effects are heard as they are, not placed in the world.
        alSourcei(v.Source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.Source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // Without rolloff, distance never lowers the gain; only the gains set in Play and
        // SetOwnerLevels and the listener's volume do.
        alSourcef(v.Source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    ApplyListener();
}

bool AudioSystem::MakeCurrent() const {
    // OpenAL has one current context per process; another engine's system may have taken it.
    if (!_device) return false;
    auto* context = static_cast<ALCcontext*>(_context);
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    return true;
}

void AudioSystem::ApplyListener() {
    if (!MakeCurrent()) return;
    float volume = AudioListener::GetVolume();
    // _appliedVolume starts at -1, which the listener's volume can never be, so the first call
    // always sends the volume. After that OpenAL is called only when it has changed.
    if (volume == _appliedVolume) return;
    alListenerf(AL_GAIN, volume);
    _appliedVolume = volume;
}

unsigned AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) return it->second.Name;
    const PcmData& pcm = clip->pcm();
    ALuint name = 0;
    alGenBuffers(1, &name);
    // OpenAL wants the size in bytes, and each sample takes two. The data is copied into the
    // buffer, so later plays of the clip need only the buffer's name.
    alBufferData(name, pcm.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm.Samples.data(), static_cast<ALsizei>(pcm.Samples.size() * 2), pcm.SampleRate);
    // The map keeps the clip alive, so its address cannot come back as another clip.
    _buffers[clip.get()] = {clip, name};
    return name;
}

AudioSystem::VoiceId AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float volume,
                                       float scale, float pitch, bool loop, const void* owner,
                                       bool oneShot) {
    // Without a device the samples are never needed: a clip read from a file stays unread.
    if (!clip || !_device || clip->pcm().Samples.empty() || !MakeCurrent()) return 0;
    ApplyListener();
    // A voice is chosen in three passes: a source that is neither playing nor paused, then the
    // oldest one-shot, then the oldest voice of any kind. With every voice busy and one-shots
    // started as 7 and 9 beside a loop started as 5, voice 7 is replaced and the loop plays on.
    Voice* chosen = nullptr;
    for (Voice& v : _voices) {
        ALint state = 0;
        alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = &v;
            break;
        }
    }
    if (!chosen) {
        for (Voice& v : _voices)
            if (v.OneShot && (!chosen || v.Started < chosen->Started)) chosen = &v;
    }
    if (!chosen) {
        for (Voice& v : _voices)
            if (!chosen || v.Started < chosen->Started) chosen = &v;
    }
    // A source that is playing or paused refuses a new buffer, so a voice taken from another sound
    // is stopped first.
    alSourceStop(chosen->Source);
    alSourcei(chosen->Source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(chosen->Source, AL_GAIN, std::max(0.0f, volume * scale));
    alSourcef(chosen->Source, AL_PITCH, std::clamp(pitch, 0.01f, 16.0f));
    alSourcei(chosen->Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(chosen->Source);
    // Ids only count up, so once a voice is reused its old id matches nothing, and a late Stop or
    // SetLoop cannot touch the new sound. The id also serves as the start order compared above.
    chosen->Id = _nextId++;
    chosen->Owner = owner;
    // Kept apart from the volume so that SetOwnerLevels can work out the gain again: scale 0.5
    // with a new volume of 0.4 gives 0.2.
    chosen->Scale = scale;
    chosen->OneShot = oneShot;
    chosen->Started = chosen->Id;
    return chosen->Id;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : _voices)
        if (v.Id == voice) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId voice) const {
    return const_cast<AudioSystem*>(this)->Find(voice);
}

void AudioSystem::Stop(VoiceId voice) {
    if (!MakeCurrent()) return;
    if (Voice* v = Find(voice)) {
        alSourceStop(v->Source);
        // Without an owner the voice is skipped by later StopAll and SetOwnerLevels calls.
        v->Owner = nullptr;
    }
}

void AudioSystem::StopAll(const void* owner) {
    if (!MakeCurrent()) return;
    for (Voice& v : _voices)
        if (v.Owner == owner) {
            alSourceStop(v.Source);
            v.Owner = nullptr;
        }
}

void AudioSystem::SetOwnerLevels(const void* owner, float volume, float pitch, bool mute) {
    if (!MakeCurrent()) return;
    for (Voice& v : _voices)
        if (v.Owner == owner) {
            // Muting only sets the gain to 0: the voice keeps running, and unmuting brings it back
            // further along in the clip.
            alSourcef(v.Source, AL_GAIN, mute ? 0.0f : std::max(0.0f, volume * v.Scale));
            alSourcef(v.Source, AL_PITCH, std::clamp(pitch, 0.01f, 16.0f));
        }
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    if (!MakeCurrent()) return;
    if (Voice* v = Find(voice)) alSourcei(v->Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !MakeCurrent()) return false;
    ALint state = 0;
    alGetSourcei(v->Source, AL_SOURCE_STATE, &state);
    // A paused voice does not count as playing here, although Play treats it as busy.
    return state == AL_PLAYING;
}

int AudioSystem::PlayingVoiceCount() const {
    int count = 0;
    if (!MakeCurrent()) return 0;
    for (const Voice& v : _voices) {
        ALint state = 0;
        alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++count;
    }
    return count;
}

std::vector<float> AudioSystem::RenderOffline(float seconds) {
    if (_output != AudioOutput::Offline || seconds <= 0.0f || !MakeCurrent()) return {};
    ApplyListener();
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(AsDevice(_device), "alcRenderSamplesSOFT"));
    if (!render) return {};
    // Half a second gives 22050 frames and, with two channels, 44100 floats. Each call moves the
    // mix on, so the next one continues where this one ended.
    auto frames = static_cast<ALCsizei>(seconds * OfflineSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    render(AsDevice(_device), samples.data(), frames);
    return samples;
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& path) const {
    auto it = _clips.find(path);
    return it == _clips.end() ? nullptr : it->second;
}

void AudioSystem::RememberClip(const std::string& path, std::shared_ptr<AudioClip> clip) {
    // The table holds strong references and nothing removes them, so a remembered clip lives at
    // least as long as the system unless its path is given another clip.
    _clips[path] = std::move(clip);
}

void AudioSystem::LateStep() {
    // Passes on a listener volume set while sounds are already playing; Play would otherwise send
    // it only with the next sound.
    ApplyListener();
}

}  // namespace engine
