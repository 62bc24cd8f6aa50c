#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/data/Asset.h"

namespace engine {

class Engine;
template <class T>
struct AssetLoader;

// A sound: its samples, loaded from a WAV file under assets ("sounds/Hit" reads
// assets/sounds/Hit.wav) or made in code. A clip from a file knows its format and length
// from the file's chunk headers; its samples are read when it is first played, so a run
// that never plays (headless, silent) never decodes them.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, PcmData pcm);
    // A clip whose samples stay in `file` until first asked for.
    AudioClip(std::string name, std::filesystem::path file, const WavLayout& layout);

    // Null, after one error line naming the file and the problem, when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file,
                                           const std::string& assetPath);

    const std::string& name() const { return _name; }
    // The samples, read on the first call; empty (after one error line) when the file can no
    // longer be read.
    const PcmData& pcm() const;
    bool samplesLoaded() const { return !_file.has_value(); }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    float length() const { return _length; }

private:
    std::string _name;
    int _channels;
    int _frequency;
    float _length;
    mutable PcmData _pcm;
    struct Pending {
        std::filesystem::path path;
        WavLayout layout;
    };
    mutable std::optional<Pending> _file;
};

// Clips by path, shared by everyone who names the same one while an audio system runs.
template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(Engine& engine, const std::string& path);
};

}  // namespace engine
