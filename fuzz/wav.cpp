// WAV files: the reader stays inside the buffer, and what it reads, encoded again, reads back
// as the same sound.

#include <cstdint>
#include <vector>

#include "engine/audio/WavFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    const auto pcm = engine::WavFile::Parse(bytes, &error);
    if (!pcm) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(pcm->Channels == 1 || pcm->Channels == 2);
    FUZZ_CHECK(pcm->Samples.size() % static_cast<std::size_t>(pcm->Channels) == 0);
    const auto again = engine::WavFile::Parse(engine::WavFile::Encode(*pcm), &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->Channels == pcm->Channels && again->SampleRate == pcm->SampleRate);
    FUZZ_CHECK(again->Samples == pcm->Samples);
    return 0;
}
