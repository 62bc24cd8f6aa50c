#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/data/Asset.h"

namespace engine {

class Engine;
template <class T>
struct AssetLoader;

// A sound: its samples, loaded from a WAV file under assets ("sounds/Hit" reads
// assets/sounds/Hit.wav) or made in code.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, PcmData pcm) : _name(std::move(name)), _pcm(std::move(pcm)) {}

    // Null, after one error line naming the file and the problem, when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file,
                                           const std::string& assetPath);

    const std::string& name() const { return _name; }
    const PcmData& pcm() const { return _pcm; }
    int channels() const { return _pcm.Channels; }
    int frequency() const { return _pcm.SampleRate; }
    float length() const { return _pcm.Seconds(); }

private:
    std::string _name;
    PcmData _pcm;
};

// Clips by path, shared by everyone who names the same one while an audio system runs.
template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(Engine& engine, const std::string& path);
};

}  // namespace engine
