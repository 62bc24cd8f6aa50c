#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// What a WAV file's chunks say about its samples, found without reading the samples: enough
// to know a clip's format and length, and where to decode it from later.
struct WavLayout {
    int Channels = 1;
    int SampleRate = 44100;
    int Bits = 16;
    bool Floats = false;
    std::size_t DataOffset = 0;  // of the first sample byte
    std::size_t DataSize = 0;    // the bytes the file holds (a truncated file keeps what it has)

    std::size_t FrameCount() const {
        return DataSize / static_cast<std::size_t>(Bits / 8) / static_cast<std::size_t>(Channels);
    }
    float Seconds() const {
        return static_cast<float>(FrameCount()) / static_cast<float>(SampleRate);
    }
};

// RIFF/WAVE files: read PCM (8, 16, 24 or 32 bits) or 32-bit float in one or two channels,
// written as 16-bit PCM.
class WavFile {
public:
    // On failure `error` says what is wrong with the file ("expected ..., found ...").
    static std::optional<PcmData> Read(const std::filesystem::path& file, std::string* error);
    static std::optional<PcmData> Parse(const std::vector<std::uint8_t>& bytes, std::string* error);
    // The layout alone, reading only the chunk headers: the same checks and messages as Read.
    static std::optional<WavLayout> ReadLayout(const std::filesystem::path& file,
                                               std::string* error);
    // The samples of a file whose layout was read before; `error` is set when the file can
    // no longer be read.
    static std::optional<PcmData> ReadSamples(const std::filesystem::path& file,
                                              const WavLayout& layout, std::string* error);
    static std::vector<std::uint8_t> Encode(const PcmData& pcm);
    static bool Write(const std::filesystem::path& file, const PcmData& pcm);
    // Float samples in -1..1 (clipped beyond), interleaved.
    static PcmData FromFloats(const std::vector<float>& samples, int channels, int sampleRate);

private:
    // Copies `count` bytes at `offset` into `out`; false when the source holds fewer.
    using ReadAt = std::function<bool(std::size_t offset, std::size_t count, std::uint8_t* out)>;
    static std::optional<WavLayout> ParseLayout(const ReadAt& read, std::size_t total,
                                                std::string* error);
    static PcmData Decode(const WavLayout& layout, const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
