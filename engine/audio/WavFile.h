#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Sound samples as the engine keeps them: 16-bit, interleaved when there are two channels.
struct PcmData {
    int Channels = 1;
    int SampleRate = 44100;
    std::vector<std::int16_t> Samples;

    std::size_t FrameCount() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    float Seconds() const {
        return SampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(SampleRate)
                              : 0.0f;
    }
};

// RIFF/WAVE files: read PCM (8, 16, 24 or 32 bits) or 32-bit float in one or two channels,
// written as 16-bit PCM.
class WavFile {
public:
    // On failure `error` says what is wrong with the file ("expected ..., found ...").
    static std::optional<PcmData> Read(const std::filesystem::path& file, std::string* error);
    static std::optional<PcmData> Parse(const std::vector<std::uint8_t>& bytes, std::string* error);
    static std::vector<std::uint8_t> Encode(const PcmData& pcm);
    static bool Write(const std::filesystem::path& file, const PcmData& pcm);
    // Float samples in -1..1 (clipped beyond), interleaved.
    static PcmData FromFloats(const std::vector<float>& samples, int channels, int sampleRate);
};

}  // namespace engine
