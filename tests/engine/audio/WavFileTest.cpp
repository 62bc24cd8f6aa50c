/*
 * Checks WAV reading and writing against files built byte by byte in memory. MakeWav produces the
 * bytes, with a chosen format, a stray chunk or no data, and the tests parse them and compare the
 * samples or the error text. The on-disk tests save the same kind of bytes and read them in two
 * steps, layout first and samples second, since ReadSamples needs the layout; parsing the whole
 * file provides the expected answer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"

namespace engine {
namespace {

// A WAV file byte by byte, so that tests can write formats the engine never writes itself.
std::vector<std::uint8_t> MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& data,
                                  bool withData = true) {
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian, so the lowest byte goes first: 3 becomes 03 00 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Byte by byte: GCC 12 misreads inserts of short lists into a fresh vector at -O2.
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    // The RIFF size is left at 0, so the tests using these bytes pass only if the parser does not
    // rely on it.
    put32(0);
    tag("WAVE");
    // An unknown chunk first: readers must skip what they do not know.
    tag("LIST");
    // The size counts the 3 bytes of content and not the pad byte. The tag call below copies four
    // characters, and the fourth, the string's terminating zero, serves as that pad.
    put32(3);
    tag("abc");  // odd size, padded
    tag("fmt ");
    put32(16);
    put16(format);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
    put32(rate * channels * bits / 8);
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(bits);
    // Leaving out the whole chunk is different from an empty one; it makes the file without
    // samples that the rejection tests need.
    if (withData) {
        tag("data");
        put32(static_cast<std::uint32_t>(data.size()));
        for (std::uint8_t byte : data) out.push_back(byte);
    }
    return out;
}

TEST(WavFile, EncodedPcmReadsBackTheSame) {
    PcmData pcm;
    pcm.Channels = 2;
    pcm.SampleRate = 22050;
    // Includes both ends of the 16-bit range, where a conversion through another type would clip
    // or wrap. Six samples in two channels make 3 frames.
    pcm.Samples = {0, 1, -1, 32767, -32768, 1234};
    std::string error;
    auto back = WavFile::Parse(WavFile::Encode(pcm), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Channels, 2);
    EXPECT_EQ(back->SampleRate, 22050);
    EXPECT_EQ(back->Samples, pcm.Samples);
    EXPECT_EQ(back->FrameCount(), 3u);
}

struct FormatCase {
    const char* name;
    std::uint16_t format, bits;
    // Sample bytes as they lie in the file, lowest byte first.
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> expected;
};

TEST(WavFile, ReadsEveryCommonSampleFormatAs16Bits) {
    float half = 0.5f, minusOne = -1.0f;
    std::vector<std::uint8_t> floats(8);
    // Copies the floats' raw bytes, because the file stores the bit pattern and not a converted
    // number.
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -32768. Wider
    // integers lose their low bytes: FF 34 12 is 0x1234FF and gives 0x1234. Floats scale by 32767
    // with rounding, so 0.5 is 16383.5 and becomes 16384.
    const FormatCase cases[] = {
        {"8-bit unsigned", 1, 8, {128, 255, 0}, {0, 127 * 256, -32768}},
        {"16-bit", 1, 16, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
        {"24-bit keeps the top bits", 1, 24, {0xFF, 0x34, 0x12}, {0x1234}},
        {"32-bit keeps the top bits", 1, 32, {0, 0, 0x34, 0x12}, {0x1234}},
        {"32-bit float", 3, 32, floats, {16384, -32767}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto pcm = WavFile::Parse(MakeWav(c.format, 1, 8000, c.bits, c.data), &error);
        ASSERT_TRUE(pcm) << c.name << ": " << error;
        EXPECT_EQ(pcm->Samples, c.expected) << c.name;
        EXPECT_EQ(pcm->SampleRate, 8000) << c.name;
    }
}

TEST(WavFile, BrokenFilesAreRejectedWithTheReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Twelve bytes, as long as a RIFF/WAVE header, so it is the wrong tags and not a short file
    // that get it rejected.
    std::vector<std::uint8_t> notWav = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'x', 'x', 'x', 'x'};
    const Case cases[] = {
        {"not a RIFF file", notWav, "RIFF/WAVE"},
        {"no samples", MakeWav(1, 1, 8000, 16, {}, false), "'data'"},
        {"three channels", MakeWav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "1 or 2 channels"},
        {"compressed", MakeWav(2, 1, 8000, 4, {0, 0}), "format 2"},
        {"empty", {}, "RIFF/WAVE"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(WavFile, TruncatedDataKeepsTheWholeFramesItHas) {
    auto bytes = MakeWav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // Five of the eight data bytes remain: one whole 4-byte frame and one stray byte, which must
    // be dropped. The chunk header still claims eight.
    bytes.resize(bytes.size() - 3);  // the second frame is cut short
    std::string error;
    auto pcm = WavFile::Parse(bytes, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->Samples, (std::vector<std::int16_t>{1, 2}));
}

// Reading a file's layout and then its samples must agree with parsing the whole file.
class WavFileOnDisk : public ::testing::Test {
protected:
    std::filesystem::path Save(const std::vector<std::uint8_t>& bytes) {
        // The process id keeps test processes running in parallel apart. Within one process each
        // call overwrites the last file, so it has to be read before the next Save.
        auto file = std::filesystem::path(::testing::TempDir()) /
                    ("wav_layout_" + std::to_string(::getpid()) + ".wav");
        // Binary mode keeps the bytes unchanged, and the temporary stream closes before the path
        // is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

TEST_F(WavFileOnDisk, LayoutThenSamplesMatchesParsingTheWholeFile) {
    auto truncated = MakeWav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // Cut inside the second frame, so the layout has to work out the frame count from the bytes
    // present, not from the size the header claims.
    truncated.resize(truncated.size() - 3);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"16-bit stereo", MakeWav(1, 2, 22050, 16, {1, 0, 2, 0, 3, 0, 4, 0})},
        {"8-bit", MakeWav(1, 1, 8000, 8, {128, 255, 0})},
        {"24-bit", MakeWav(1, 1, 8000, 24, {0xFF, 0x34, 0x12, 0, 0, 0x80})},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        std::string error;
        auto whole = WavFile::Parse(c.bytes, &error);
        ASSERT_TRUE(whole) << c.name << ": " << error;
        const auto file = Save(c.bytes);
        auto layout = WavFile::ReadLayout(file, &error);
        ASSERT_TRUE(layout) << c.name << ": " << error;
        EXPECT_EQ(layout->Channels, whole->Channels) << c.name;
        EXPECT_EQ(layout->SampleRate, whole->SampleRate) << c.name;
        EXPECT_EQ(layout->FrameCount(), whole->FrameCount()) << c.name;
        // Exact equality holds only if both ways derive the length from the same frame count and
        // rate.
        EXPECT_EQ(layout->Seconds(), whole->Seconds()) << c.name;
        auto samples = WavFile::ReadSamples(file, *layout, &error);
        ASSERT_TRUE(samples) << c.name << ": " << error;
        EXPECT_EQ(samples->Samples, whole->Samples) << c.name;
    }
}

TEST_F(WavFileOnDisk, ABrokenFileGivesTheSameReasonFromItsLayout) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'x', 'x', 'x', 'x'},
        MakeWav(1, 1, 8000, 16, {}, false),
        MakeWav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}),
        MakeWav(2, 1, 8000, 4, {0, 0}),
        {},
    };
    for (const auto& bytes : cases) {
        std::string whole, layout;
        EXPECT_FALSE(WavFile::Parse(bytes, &whole));
        EXPECT_FALSE(WavFile::ReadLayout(Save(bytes), &layout));
        // The full texts are compared, so the two ways of reading cannot drift apart in what they
        // report.
        EXPECT_EQ(layout, whole);
    }
    std::string missing;
    // A file that cannot be opened has no counterpart in Parse, so its message is checked by
    // itself.
    EXPECT_FALSE(WavFile::ReadLayout("/nonexistent/none.wav", &missing));
    EXPECT_EQ(missing, "the file could not be opened");
}

TEST(WavFile, FloatsAreClippedWhenConverted) {
    // Values are limited to -1 to 1 before scaling, so 2.0 gives 32767 and -3.0 gives -32767;
    // clipping never yields -32768.
    auto pcm = WavFile::FromFloats({0.0f, 2.0f, -3.0f, 0.5f}, 1, 44100);
    EXPECT_EQ(pcm.Samples, (std::vector<std::int16_t>{0, 32767, -32767, 16384}));
}

}  // namespace
}  // namespace engine
