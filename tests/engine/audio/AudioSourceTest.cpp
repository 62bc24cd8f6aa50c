/*
 * Checks sound playback by measuring it: generated tones are played through sources, mixed into
 * memory, and the loudness of chosen time windows is compared. Each offline render continues where
 * the previous one stopped, so the order of play and render calls sets the timeline. Further tests
 * run with silent output, with a real device or with no audio system, where playing state, volume
 * and log lines must still be right. The last group writes a WAV file to a temporary folder and
 * follows it through loading, sharing and late reading of its samples, then checks the shipped
 * sound effects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Tones are made at the rate of the offline mix, so seconds times Rate gives the frame position in
// both.
constexpr int Rate = AudioSystem::OfflineSampleRate;

// A steady tone, so that loudness over a window is easy to predict.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.25f, float hz = 440.0f) {
    // The default amplitude of 0.25 leaves headroom: two overlapping tones reach about half of
    // full scale and are not clipped.
    PcmData pcm;
    pcm.SampleRate = Rate;
    const auto frames = static_cast<std::size_t>(seconds * Rate);
    for (std::size_t i = 0; i < frames; ++i)
        pcm.Samples.push_back(static_cast<std::int16_t>(
            32767.0f * amplitude * std::sin(2.0f * 3.14159265f * hz * i / Rate)));
    return std::make_shared<AudioClip>("tone", std::move(pcm));
}

// Root mean square of the left channel over [from, to) seconds of an offline mix.
float Loudness(const std::vector<float>& mix, float from, float to) {
    // The mix holds left and right samples in turn, so its frame count is size() / 2 and 2 * i
    // picks the left one. The end is clamped to the mix, and an empty window returns 0 instead of
    // dividing by zero.
    auto a = static_cast<std::size_t>(from * Rate), b = static_cast<std::size_t>(to * Rate);
    b = std::min(b, mix.size() / 2);
    if (b <= a) return 0.0f;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += mix[2 * i] * mix[2 * i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

class AudioTest : public ::testing::Test {
protected:
    // The listener volume is static and outlives a test. Resetting it on both sides keeps a test
    // that lowers it from muting the next.
    void SetUp() override { AudioListener::SetVolume(1.0f); }
    void TearDown() override { AudioListener::SetVolume(1.0f); }

    AudioSource* MakeSource() {
        return test->CreateGameObject("Speaker")->AddComponent<AudioSource>();
    }
    support::TestEngine test;
};

// Sounds mixed into memory through OpenAL's loopback device.
class OfflineAudio : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The engine takes ownership of the system; the pointer kept here is only borrowed.
        audio = &test->AddSystem(std::make_unique<AudioSystem>(AudioOutput::Offline));
        if (!audio->audible()) GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    AudioSystem* audio = nullptr;
};

TEST_F(OfflineAudio, OneShotProducesItsSoundThenSilence) {
    auto* source = MakeSource();
    source->PlayOneShot(Tone(0.2f));
    auto mix = audio->RenderOffline(0.4f);
    // The windows stay 0.02 s or more away from the tone's start and its end at 0.2 s, so small
    // timing differences at the edges do not matter.
    EXPECT_GT(Loudness(mix, 0.02f, 0.18f), 0.05f);
    EXPECT_LT(Loudness(mix, 0.25f, 0.4f), 1e-4f);
}

TEST_F(OfflineAudio, OneShotsOnOneSourceOverlap) {
    auto* source = MakeSource();
    auto clip = Tone(0.3f);
    source->PlayOneShot(clip);
    auto alone = audio->RenderOffline(0.1f);
    source->PlayOneShot(clip);  // 0.1 s later, while the first still plays
    // In this second mix the first tone has 0.2 s left and the second its full 0.3 s. At 440 Hz,
    // 0.1 s holds 44 whole cycles, so the two waves add in step instead of cancelling.
    auto both = audio->RenderOffline(0.3f);
    const float single = Loudness(alone, 0.0f, 0.1f);
    // While both play the mix is louder than one; after the first ends, one remains.
    EXPECT_GT(Loudness(both, 0.02f, 0.18f), single * 1.2f);
    EXPECT_NEAR(Loudness(both, 0.22f, 0.28f), single, single * 0.15f);
}

TEST_F(OfflineAudio, PlayRestartsTheMainClipInsteadOfOverlapping) {
    auto* source = MakeSource();
    source->SetClip(Tone(0.3f));
    source->Play();
    auto first = audio->RenderOffline(0.1f);
    source->Play();
    // Two failures are told apart here. An overlap would raise the level in the first 0.2 s, while
    // an ignored second Play would leave silence after 0.2 s, when the original run ends.
    auto again = audio->RenderOffline(0.35f);
    const float single = Loudness(first, 0.0f, 0.1f);
    EXPECT_NEAR(Loudness(again, 0.02f, 0.18f), single, single * 0.15f);
    EXPECT_GT(Loudness(again, 0.22f, 0.28f), single * 0.8f);  // the restart runs its length
}

TEST_F(OfflineAudio, VolumesMultiply) {
    struct Case {
        float source, scale, listener, expectedShare;
    };
    const Case cases[] = {{1, 1, 1, 1.0f},        {0.5f, 1, 1, 0.5f}, {1, 0.5f, 1, 0.5f},
                          {0.5f, 0.5f, 1, 0.25f}, {1, 1, 0, 0.0f},    {1, 1, 0.5f, 0.5f}};
    auto clip = Tone(0.2f);
    auto* source = MakeSource();
    source->PlayOneShot(clip);
    // Measured with every volume at 1, so the cases test shares of this level and do not depend on
    // the mixer's own gain.
    const float reference = Loudness(audio->RenderOffline(0.2f), 0.02f, 0.18f);
    for (const auto& c : cases) {
        source->SetVolume(c.source);
        AudioListener::SetVolume(c.listener);
        // Scale belongs to this one shot, while source and listener volume stay set, so each case
        // sets both. Half of each gives 0.5 * 0.5 = 0.25.
        source->PlayOneShot(clip, c.scale);
        // Rendering the clip's full 0.2 s lets each shot finish before the next case starts.
        float level = Loudness(audio->RenderOffline(0.2f), 0.02f, 0.18f);
        EXPECT_NEAR(level, reference * c.expectedShare, reference * 0.05f + 1e-4f)
            << "source " << c.source << " scale " << c.scale << " listener " << c.listener;
    }
}

TEST_F(OfflineAudio, HigherPitchPlaysFasterAndEndsSooner) {
    auto* source = MakeSource();
    source->SetPitch(2.0f);
    source->PlayOneShot(Tone(0.4f));
    auto mix = audio->RenderOffline(0.4f);
    EXPECT_GT(Loudness(mix, 0.02f, 0.18f), 0.05f);
    // At double pitch the 0.4 s tone is over after 0.2 s, so the rest of the mix must be silent.
    EXPECT_LT(Loudness(mix, 0.22f, 0.4f), 1e-4f);
}

TEST_F(OfflineAudio, LoopingClipKeepsPlayingUntilStopped) {
    auto* source = MakeSource();
    source->SetClip(Tone(0.1f));
    source->SetLoop(true);
    source->Play();
    auto mix = audio->RenderOffline(0.35f);
    // By 0.25 s the 0.1 s clip has already run through twice, so sound here can only come from
    // looping.
    EXPECT_GT(Loudness(mix, 0.25f, 0.35f), 0.05f);
    source->Stop();
    EXPECT_LT(Loudness(audio->RenderOffline(0.1f), 0.0f, 0.1f), 1e-4f);
}

TEST_F(OfflineAudio, DeactivatingTheObjectSilencesItsSounds) {
    auto* source = MakeSource();
    source->PlayOneShot(Tone(0.5f));
    // A second shot makes sure that deactivating stops every voice of the source, not just one.
    source->PlayOneShot(Tone(0.5f));
    // Lets both sounds get under way before the object is switched off.
    audio->RenderOffline(0.05f);
    source->gameObject().SetActive(false);
    EXPECT_LT(Loudness(audio->RenderOffline(0.1f), 0.0f, 0.1f), 1e-4f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(OfflineAudio, MoreOneShotsThanVoicesDropTheOldest) {
    auto* source = MakeSource();
    auto clip = Tone(1.0f, 0.01f);
    // Nothing is rendered between the shots and each lasts a second, so none can end by itself.
    // The count has to stay at VoiceCount although five more were started.
    for (int i = 0; i < AudioSystem::VoiceCount + 5; ++i) source->PlayOneShot(clip);
    EXPECT_EQ(audio->PlayingVoiceCount(), AudioSystem::VoiceCount);
}

TEST_F(AudioTest, SilentAudioWarnsOnceAndEverythingStillAnswers) {
    // Capturing starts before the system is added, so a warning logged during its creation is
    // counted too.
    LogCapture capture;
    auto& audio = test->AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent, "headless"));
    auto* source = MakeSource();
    auto clip = Tone(0.5f);
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    source->SetVolume(0.3f);
    source->Stop();
    AudioListener::SetVolume(0.0f);
    test.Tick(10);
    EXPECT_FALSE(audio.audible());
    EXPECT_TRUE(audio.RenderOffline(0.1f).empty());
    // The volume setting is kept even though nothing can be heard.
    EXPECT_EQ(AudioListener::GetVolume(), 0.0f);
    // One line for the whole sequence: the calls after the warning must not repeat it.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].Text.find("headless"), std::string::npos);
}

TEST_F(AudioTest, DeviceOutputEitherPlaysOrSaysOnceThatItCannot) {
    LogCapture capture;
    auto& audio = test->AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
    MakeSource()->PlayOneShot(Tone(0.05f));
    test.Tick(3);
    // Whether a device opens depends on the machine, so both outcomes are accepted, each with its
    // own log: nothing when audible, a single warning when not.
    if (audio.audible()) {
        EXPECT_TRUE(capture.Lines().empty());
    } else {
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].Text.find("silently"), std::string::npos);
    }
}

// Whether a source is playing follows the clip's length on the unscaled clock, the same with
// or without a device, so headless runs see what windowed runs see.
TEST_F(AudioTest, IsPlayingFollowsTheClipsWithoutADevice) {
    auto* source = MakeSource();
    source->PlayOneShot(Tone(0.5f));
    test.Tick(1, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    // The clock now stands at 0.55 s, past the clip's 0.5 s.
    test.Tick(1, 0.3f);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(Tone(0.5f));
    source->SetPitch(2.0f);
    source->Play();
    test.Tick(1, 0.2f);
    EXPECT_TRUE(source->isPlaying());
    // 0.2 s was still inside the 0.25 s that the clip lasts at this pitch; 0.3 s is beyond it.
    test.Tick(1, 0.1f);
    EXPECT_FALSE(source->isPlaying()) << "at double pitch the clip lasts 0.25 s";

    source->SetLoop(true);
    source->Play();
    // Two seconds is eight times the clip's 0.25 s, so only the loop flag can keep it playing.
    test.Tick(20, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsKeptAndNeverNegative) {
    AudioListener::SetVolume(0.25f);
    EXPECT_EQ(AudioListener::GetVolume(), 0.25f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_EQ(AudioListener::GetVolume(), 0.0f);
    // NaN compares false with everything, so a plain "less than zero" check would let it through;
    // it has to end up as 0 as well.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::GetVolume(), 0.0f);
}

class ClipFiles : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Cases run as parallel processes: each writes its own folder.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("clip_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        WavFile::Write(dir / "sounds" / "Beep.wav", Tone(0.1f)->pcm());
        // Built after the files are written, with this folder as its asset root. It is separate
        // from the engine inherited as test.
        engine = std::make_unique<support::TestEngine>(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<support::TestEngine> engine;
};

TEST_F(ClipFiles, ClipsLoadByPathAndAreSharedWhileAudioRuns) {
    auto& e = engine->engine();
    e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
    auto a = AssetLoader<AudioClip>::Load(e, "sounds/Beep");
    auto b = AssetLoader<AudioClip>::Load(e, "sounds/Beep");
    ASSERT_TRUE(a);
    // Compares pointers: the second load must return the same clip object, not an equal copy.
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a->length(), 0.1f, 1e-3f);
    EXPECT_EQ(a->assetPath(), "sounds/Beep");
    EXPECT_TRUE(AssetLoader<AudioClip>::Load(e, "sounds/Beep.wav"));
}

TEST_F(ClipFiles, MissingOrBrokenClipLogsTheFileAndGivesNothing) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "sounds" / "Broken.wav") << "not a wave";
    LogCapture capture;
    EXPECT_FALSE(AssetLoader<AudioClip>::Load(engine->engine(), "sounds/Nope"));
    EXPECT_FALSE(AssetLoader<AudioClip>::Load(engine->engine(), "sounds/Broken"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nope.wav"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Broken.wav: expected a RIFF/WAVE header"), 1);
}

TEST_F(ClipFiles, AFileClipKnowsItsLengthAndReadsItsSamplesOnlyWhenAsked) {
    auto clip = AudioClip::Load(dir / "sounds" / "Beep.wav", "sounds/Beep");
    ASSERT_TRUE(clip);
    // Length, channels and rate must come from the file's header alone; the call to pcm() below is
    // what brings in the samples.
    EXPECT_FALSE(clip->samplesLoaded());
    EXPECT_NEAR(clip->length(), 0.1f, 1e-3f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), Rate);
    EXPECT_EQ(clip->pcm().Samples, Tone(0.1f)->pcm().Samples);
    EXPECT_TRUE(clip->samplesLoaded());
}

TEST_F(ClipFiles, ASilentSystemPlaysAFileClipWithoutReadingIt) {
    auto& e = engine->engine();
    e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
    auto clip = AssetLoader<AudioClip>::Load(e, "sounds/Beep");
    ASSERT_TRUE(clip);
    auto* source = e.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    // Playing state needs only the clip's length, so without output the samples never have to be
    // read.
    EXPECT_FALSE(clip->samplesLoaded());
}

TEST_F(ClipFiles, AFileGoneBeforeItsFirstPlayLogsTheFileAndStaysSilent) {
    auto clip = AudioClip::Load(dir / "sounds" / "Beep.wav", "sounds/Beep");
    ASSERT_TRUE(clip);
    // Removed after the header was read but before the first pcm() call, the point where the
    // samples are fetched.
    std::filesystem::remove(dir / "sounds" / "Beep.wav");
    LogCapture capture;
    EXPECT_TRUE(clip->pcm().Samples.empty());
    // Asking again must neither retry loudly nor log twice, hence the count of exactly 1.
    EXPECT_TRUE(clip->pcm().Samples.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error, "Beep.wav: the file could not be opened"), 1);
}

TEST(GeneratedSounds, EveryEffectIsAShortAudibleClip) {
    for (const char* name : {"BrickCrash", "Hit", "WindWhoosh", "WinJingle", "SizeBlip"}) {
        std::string error;
        auto pcm = WavFile::Read(
            std::filesystem::path(SR_ASSETS_DIR) / "sounds" / (std::string(name) + ".wav"), &error);
        ASSERT_TRUE(pcm) << name << ": " << error;
        EXPECT_GT(pcm->Seconds(), 0.1f) << name;
        EXPECT_LT(pcm->Seconds(), 2.0f) << name;
        int peak = 0;
        for (auto s : pcm->Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 16000 is a little under half of the 16-bit maximum of 32767, so a nearly silent effect
        // fails.
        EXPECT_GT(peak, 16000) << name;
        // A clip that stops far from zero makes an audible jump, so its last sample must lie
        // within about 0.3% of full scale.
        EXPECT_LT(std::abs(pcm->Samples.back()), 100) << name << " ends without a click";
    }
}

}  // namespace
}  // namespace engine
