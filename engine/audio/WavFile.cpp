/*
 * Reads WAV data into 16-bit samples and writes such samples back out. Reading has two steps:
 * ParseLayout walks the chunk headers through a callback that fetches bytes from memory or from a
 * file, and Decode converts the bytes of the data chunk. ReadLayout and ReadSamples run the steps
 * apart, so a clip can know its length before its samples are loaded; Read and Parse run both at
 * once. Encode builds a plain 16-bit PCM file, which Write puts on disk.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// WAV numbers are little-endian; building them byte by byte gives the same result on any processor
// and needs no alignment.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767. Halves round
// away from zero, so 0.5 becomes 16384.
std::int16_t FromUnit(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}
}  // namespace

std::optional<PcmData> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    auto layout = ReadLayout(file, error);
    if (!layout) return std::nullopt;
    return ReadSamples(file, *layout, error);
}

std::optional<PcmData> WavFile::Parse(const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto layout = ParseLayout(
        [&](std::size_t offset, std::size_t count, std::uint8_t* out) {
            // Compared by subtraction, because offset + count could wrap around and pass the test.
            if (offset > bytes.size() || bytes.size() - offset < count) return false;
            std::memcpy(out, bytes.data() + offset, count);
            return true;
        },
        bytes.size(), error);
    if (!layout) return std::nullopt;
    // ParseLayout has already cut DataSize to the bytes present, so this range lies inside the
    // buffer.
    return Decode(*layout, bytes.data() + layout->DataOffset, layout->DataSize);
}

std::optional<WavLayout> WavFile::ReadLayout(const std::filesystem::path& file,
                                             std::string* error) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "the file could not be opened";
        return std::nullopt;
    }
    const std::streamoff end = in.tellg();
    const std::size_t total = end > 0 ? static_cast<std::size_t>(end) : 0;
    // Only the chunk headers are read: the samples stay on disk until a clip is played.
    return ParseLayout(
        [&](std::size_t offset, std::size_t count, std::uint8_t* out) {
            if (offset > total || total - offset < count) return false;
            // A short read leaves the stream in a failed state, in which later reads would fetch
            // nothing.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
            return static_cast<std::size_t>(in.gcount()) == count;
        },
        total, error);
}

std::optional<PcmData> WavFile::ReadSamples(const std::filesystem::path& file,
                                            const WavLayout& layout, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "the file could not be opened";
        return std::nullopt;
    }
    std::vector<std::uint8_t> data(layout.DataSize);
    in.seekg(static_cast<std::streamoff>(layout.DataOffset));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A file cut short since its layout was read keeps the samples it still has.
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    // Only the bytes really read are decoded; the rest of the vector is zero filling, not sound.
    return Decode(layout, data.data(), std::min(got, data.size()));
}

// Walks the chunks from byte 12, after the RIFF header, and skips those it does not know. The
// format is checked only after the walk, so 'fmt ' and 'data' may come in either order. On failure
// it fills in the error, if one was given, and returns nothing.
std::optional<WavLayout> WavFile::ParseLayout(const ReadAt& read, std::size_t total,
                                              std::string* error) {
    auto fail = [&](std::string what) -> std::optional<WavLayout> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    std::uint8_t head[12];
    if (total < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return fail("expected a RIFF/WAVE header");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveData = false;
    std::size_t dataOffset = 0, dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= total) {
        std::uint8_t chunk[8];
        if (!read(pos, 8, chunk)) break;
        std::size_t size = U32(chunk + 4);
        // The loop condition guarantees that the 8 header bytes fit, so this cannot go below zero.
        std::size_t available = total - (pos + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return fail("expected a 16-byte 'fmt ' chunk");
            std::uint8_t body[40];
            // Only a chunk of at least 40 bytes holds the sub-format that the extensible form
            // needs; from shorter ones just the 16 common bytes are read.
            const bool extensible = size >= 40 && available >= 40;
            if (!read(pos + 8, extensible ? 40 : 16, body))
                return fail("expected a 16-byte 'fmt ' chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == FormatExtensible && extensible)
                format = U16(body + 24);  // the first two bytes of the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            haveData = true;
            dataOffset = pos + 8;
            // A truncated file keeps what it has.
            dataSize = std::min(size, available);
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a 5-byte
        // chunk takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    // Zero channels also marks that no 'fmt ' chunk was found.
    if (channels == 0) return fail("expected a 'fmt ' chunk before the samples");
    if (!haveData) return fail("expected a 'data' chunk");
    if (channels > 2) return fail("expected 1 or 2 channels, found " + std::to_string(channels));
    if (rate == 0 || rate > 384000)
        return fail("expected a sample rate, found " + std::to_string(rate));
    const bool pcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == FormatFloat && bits == 32;
    if (!pcm && !floats)
        return fail("expected PCM samples of 8, 16, 24 or 32 bits or 32-bit floats, found format " +
                    std::to_string(format) + " with " + std::to_string(bits) + " bits");

    WavLayout layout;
    layout.Channels = channels;
    layout.SampleRate = static_cast<int>(rate);
    layout.Bits = bits;
    layout.Floats = floats;
    layout.DataOffset = dataOffset;
    layout.DataSize = dataSize;
    return layout;
}

// Relies on the limits ParseLayout enforces: one or two channels and 8 to 32 bits, so neither
// division below is by zero.
PcmData WavFile::Decode(const WavLayout& layout, const std::uint8_t* data, std::size_t size) {
    PcmData out;
    out.Channels = layout.Channels;
    out.SampleRate = layout.SampleRate;
    const auto width = static_cast<std::size_t>(layout.Bits / 8);
    const auto channels = static_cast<std::size_t>(layout.Channels);
    // Rounds down to whole frames, so left and right stay paired. Ten bytes of 16-bit stereo hold
    // 5 samples, of which 4 are kept.
    const std::size_t count = std::min(size, layout.DataSize) / width / channels * channels;
    out.Samples.resize(count);
    std::int16_t* samples = out.Samples.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = data + i * width;
        if (layout.Floats) {
            float v;
            // Copied because the bytes may not be aligned for a float.
            std::memcpy(&v, s, 4);
            // NaN and infinities become silence; clamp would let a NaN through to the rounding,
            // which has no defined result for it.
            samples[i] = FromUnit(std::isfinite(v) ? v : 0.0f);
        } else if (width == 1) {
            // 8-bit samples are unsigned with silence at 128: 128 gives 0, 0 gives -32768 and 255
            // gives 32512.
            samples[i] = static_cast<std::int16_t>((s[0] - 128) * 256);
        } else {
            // The top 16 bits of a wider sample.
            samples[i] = static_cast<std::int16_t>(s[width - 2] | (s[width - 1] << 8));
        }
    }
    return out;
}

std::vector<std::uint8_t> WavFile::Encode(const PcmData& pcm) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.Samples.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: of the 44 header bytes, 36 come after it.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, FormatPcm);
    Put16(out, static_cast<std::uint16_t>(pcm.Channels));
    Put32(out, static_cast<std::uint32_t>(pcm.SampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(pcm.SampleRate * pcm.Channels * 2));
    Put16(out, static_cast<std::uint16_t>(pcm.Channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm.Samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavFile::Write(const std::filesystem::path& file, const PcmData& pcm) {
    std::error_code ec;
    // An error here is not checked by itself; if the folder is still absent, the file fails to
    // open and the test below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto bytes = Encode(pcm);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Debug::LogError("Sound file {} could not be written", file.string());
        return false;
    }
    return true;
}

PcmData WavFile::FromFloats(const std::vector<float>& samples, int channels, int sampleRate) {
    PcmData pcm;
    pcm.Channels = channels;
    pcm.SampleRate = sampleRate;
    pcm.Samples.reserve(samples.size());
    // Values beyond -1 to 1 are clipped, so a mix that is too loud flattens at the limits and does
    // not wrap around.
    for (float v : samples) pcm.Samples.push_back(FromUnit(v));
    return pcm;
}

}  // namespace engine
