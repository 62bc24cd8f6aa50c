/*
 * Builds clips either from samples in memory or from a WAV file, whose headers are read at once
 * and whose samples wait until pcm() asks. The asset loader looks in the audio system's clip table
 * before it reads the disk and adds what it loads, so requests for one path share a clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Format and length are read from pcm before the last initialiser moves it away, so _pcm must stay
// declared after them.
AudioClip::AudioClip(std::string name, PcmData pcm)
    : _name(std::move(name)),
      _channels(pcm.Channels),
      _frequency(pcm.SampleRate),
      _length(pcm.Seconds()),
      _pcm(std::move(pcm)) {}

AudioClip::AudioClip(std::string name, std::filesystem::path file, const WavLayout& layout)
    : _name(std::move(name)),
      _channels(layout.Channels),
      _frequency(layout.SampleRate),
      _length(layout.Seconds()),
      _file(Pending{std::move(file), layout}) {
    _pcm.Channels = layout.Channels;
    _pcm.SampleRate = layout.SampleRate;
}

const PcmData& AudioClip::pcm() const {
    if (!_file) return _pcm;
    const Pending pending = std::move(*_file);
    // Cleared before the read, so a failure is logged once and later calls return the empty
    // samples without trying again.
    _file.reset();
    std::string error;
    if (auto read = WavFile::ReadSamples(pending.path, pending.layout, &error))
        _pcm = std::move(*read);
    else
        Debug::LogError("Sound file {}: {}; the sound stays silent", pending.path.string(), error);
    return _pcm;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           const std::string& assetPath) {
    std::string error;
    auto layout = WavFile::ReadLayout(file, &error);
    if (!layout) {
        Debug::LogError("Sound file {}: {}; the sound stays silent", file.string(), error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file.stem().string(), file, *layout);
    clip->SetAssetPath(assetPath);
    return clip;
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(Engine& engine, const std::string& path) {
    auto* audio = engine.GetSystem<AudioSystem>();
    if (audio)
        if (auto known = audio->FindClip(path)) return known;
    std::filesystem::path file = engine.assetsDir() / path;
    if (!file.has_extension()) file += ".wav";
    auto clip = AudioClip::Load(file, path);
    // Failed loads are not remembered, so the next request tries the file again.
    if (clip && audio) audio->RememberClip(path, clip);
    return clip;
}

}  // namespace engine
