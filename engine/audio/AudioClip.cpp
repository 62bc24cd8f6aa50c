#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           const std::string& assetPath) {
    std::string error;
    auto pcm = WavFile::Read(file, &error);
    if (!pcm) {
        Debug::LogError("Sound file {}: {}; the sound stays silent", file.string(), error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file.stem().string(), std::move(*pcm));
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
    if (clip && audio) audio->RememberClip(path, clip);
    return clip;
}

}  // namespace engine
