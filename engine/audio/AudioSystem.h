#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;

enum class AudioOutput {
    Device,   // the default sound device; silent (after one warning) when there is none
    Offline,  // mixed on demand into memory by RenderOffline: tests, recordings
    Silent,   // no sound at all (headless runs), after one warning
};

// Plays sounds through OpenAL Soft. Sources ask it for voices: a voice plays one clip with a
// gain, a pitch and a loop flag; a source's one-shots each take a voice of their own, so
// they overlap. Without a device every call is a silent no-op and sources keep their state.
class AudioSystem : public EngineSystem {
public:
    using VoiceId = std::uint64_t;  // 0 names no voice
    static constexpr int OfflineSampleRate = 44100;
    static constexpr int VoiceCount = 32;

    // `silentReason` completes the warning of a Silent system ("headless run").
    explicit AudioSystem(AudioOutput output, std::string silentReason = "no window");
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True when sounds reach a device or the offline mix.
    bool audible() const { return _device != nullptr; }
    AudioOutput output() const { return _output; }

    // Starts a clip at volume times scale; returns 0 (nothing plays) when silent or the clip
    // is empty. When every voice is busy the oldest one-shot makes way.
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, float scale,
                 float pitch, bool loop, const void* owner, bool oneShot);
    void Stop(VoiceId voice);
    void StopAll(const void* owner);
    // Updates every voice of an owner: gain = volume times each voice's own scale.
    void SetOwnerLevels(const void* owner, float volume, float pitch, bool mute);
    void SetLoop(VoiceId voice, bool loop);
    bool IsPlaying(VoiceId voice) const;
    int PlayingVoiceCount() const;

    // Offline systems only: mixes the next `seconds` of everything playing and returns
    // interleaved stereo samples at OfflineSampleRate (empty for other outputs).
    std::vector<float> RenderOffline(float seconds);

    // Clips loaded by path while this system runs are shared.
    std::shared_ptr<AudioClip> FindClip(const std::string& path) const;
    void RememberClip(const std::string& path, std::shared_ptr<AudioClip> clip);

    void LateStep() override;

private:
    struct Voice {
        unsigned Source = 0;
        VoiceId Id = 0;
        const void* Owner = nullptr;
        float Scale = 1.0f;
        bool OneShot = false;
        std::uint64_t Started = 0;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> Clip;
        unsigned Name = 0;
    };

    bool OpenDevice();
    bool OpenLoopback();
    void CreateVoices();
    bool MakeCurrent() const;
    void ApplyListener();
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    AudioOutput _output;
    void* _device = nullptr;
    void* _context = nullptr;
    std::vector<Voice> _voices;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
    std::uint64_t _nextId = 1;
    float _appliedVolume = -1.0f;
};

}  // namespace engine
