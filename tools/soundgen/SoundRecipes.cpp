#include "SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float Dt = 1.0f / SampleRate;

// A fixed noise sequence (xorshift), the same on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// A resonant band-pass stage (a state-variable filter).
class Filter {
public:
    void Tune(float frequency, float q) {
        _f = 2.0f * std::sin(Pi * std::min(frequency, SampleRate * 0.2f) / SampleRate);
        _damping = 1.0f / q;
    }
    float Step(float in) {
        _low += _f * _band;
        float high = in - _low - _damping * _band;
        _band += _f * high;
        return _band;
    }

private:
    float _f = 0.1f, _damping = 1.0f, _low = 0.0f, _band = 0.0f;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SampleRate), 0.0f);
}

// Scales to a peak of -2 dBFS and fades the last few milliseconds, so no clip ends on a click.
std::vector<float> Finish(std::vector<float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : s) v *= 0.8f / peak;
    const std::size_t fade = std::min<std::size_t>(s.size(), SampleRate / 200);
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return s;
}

float Envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace

std::vector<float> BrickCrash() {
    auto s = Silence(0.7f);
    Noise noise(0xB41C);
    Filter body, grit;
    body.Tune(1000.0f, 1.4f);
    grit.Tune(2600.0f, 2.0f);
    // Several bricks knocking apart: short resonant clacks at fixed, uneven moments.
    const float clacks[][3] = {{0.000f, 1400.0f, 1.0f}, {0.030f, 2100.0f, 0.7f},
                               {0.055f, 1150.0f, 0.8f}, {0.090f, 1800.0f, 0.55f},
                               {0.140f, 2500.0f, 0.4f}, {0.210f, 1300.0f, 0.3f}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float n = noise.Next();
        float crunch = body.Step(n) * 1.0f + grit.Step(n) * 0.25f;
        float v = crunch * Envelope(t, 0.003f, 0.12f);
        // A thump under it, falling in pitch (high enough for a phone's speaker).
        float thumpFreq = 120.0f + 110.0f * std::exp(-t / 0.04f);
        v += 0.35f * std::sin(2.0f * Pi * thumpFreq * t) * Envelope(t, 0.002f, 0.07f);
        for (const auto& c : clacks) {
            float local = t - c[0];
            if (local < 0.0f) continue;
            v += c[2] * 0.5f * std::sin(2.0f * Pi * c[1] * local) * std::exp(-local / 0.018f);
        }
        s[i] = v;
    }
    return Finish(std::move(s));
}

std::vector<float> Hit() {
    auto s = Silence(0.28f);
    Noise noise(0x417);
    Filter click;
    click.Tune(1800.0f, 1.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        // A soft punch: a tone dropping from 420 to 150 Hz, and a brief click on the attack.
        float freq = 150.0f + 270.0f * std::exp(-t / 0.03f);
        phase += 2.0f * Pi * freq * Dt;
        float v = (std::sin(phase) + 0.3f * std::sin(2.0f * phase)) * Envelope(t, 0.002f, 0.06f);
        v += 0.5f * click.Step(noise.Next()) * Envelope(t, 0.001f, 0.015f);
        s[i] = std::tanh(1.6f * v);
    }
    return Finish(std::move(s));
}

std::vector<float> WindWhoosh() {
    auto s = Silence(0.95f);
    Noise noise(0x3149D);
    Filter first, second;
    const float length = static_cast<float>(s.size()) * Dt;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float x = t / length;
        // Rises and falls like air rushing past: the band sweeps up, then settles down. Two
        // stages keep the hiss out.
        float centre = 300.0f + 800.0f * std::sin(Pi * std::pow(x, 0.8f));
        first.Tune(centre, 2.0f);
        second.Tune(centre, 2.0f);
        float n = noise.Next();
        float v = second.Step(first.Step(n));
        float swell = std::pow(std::sin(Pi * x), 1.6f);
        s[i] = v * swell;
    }
    return Finish(std::move(s));
}

std::vector<float> WinJingle() {
    auto s = Silence(1.6f);
    // C major climbing to the octave, then a held chord: bright bell tones.
    struct Note {
        float Start, Frequency, Level, Decay;
    };
    const Note notes[] = {{0.00f, 523.25f, 0.8f, 0.25f},  {0.11f, 659.25f, 0.8f, 0.25f},
                          {0.22f, 783.99f, 0.8f, 0.25f},  {0.33f, 1046.50f, 0.9f, 0.6f},
                          {0.33f, 659.25f, 0.45f, 0.6f},  {0.33f, 783.99f, 0.45f, 0.6f},
                          {0.55f, 1318.51f, 0.35f, 0.5f}, {0.55f, 1046.50f, 0.5f, 0.55f}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float v = 0.0f;
        for (const Note& n : notes) {
            float local = t - n.Start;
            if (local < 0.0f) continue;
            float env = Envelope(local, 0.004f, n.Decay);
            float w = 2.0f * Pi * n.Frequency * local;
            v += n.Level * env *
                 (std::sin(w) + 0.35f * std::sin(2.0f * w) * std::exp(-local / 0.15f) +
                  0.12f * std::sin(3.0f * w) * std::exp(-local / 0.08f));
        }
        s[i] = v;
    }
    return Finish(std::move(s));
}

std::vector<float> SizeBlip() {
    auto s = Silence(0.16f);
    float phase = 0.0f;
    const float length = static_cast<float>(s.size()) * Dt;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float x = t / length;
        // A round, quiet bubble: a sine gliding up a fifth under a smooth bell envelope.
        float freq = 520.0f * std::pow(1.5f, x);
        phase += 2.0f * Pi * freq * Dt;
        float env = std::pow(std::sin(Pi * x), 2.0f);
        s[i] = 0.6f * env * (std::sin(phase) + 0.15f * std::sin(2.0f * phase));
    }
    return Finish(std::move(s));
}

std::vector<float> ChestOpen() {
    auto s = Silence(1.3f);
    Noise noise(0xC4E57);
    Filter creak, knock;
    knock.Tune(420.0f, 3.0f);
    float creakPhase = 0.0f;
    // The lid creaks up for a quarter of a second, knocks open, and the gems glitter out in a
    // run of high bell notes, one every 30 ms as they are thrown.
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float v = 0.0f;
        if (t < 0.3f) {
            float x = t / 0.3f;
            creak.Tune(700.0f + 500.0f * x, 6.0f);
            creakPhase += 2.0f * Pi * (38.0f + 20.0f * x) * Dt;
            float grain = std::pow(0.5f + 0.5f * std::sin(creakPhase), 6.0f);
            v += 0.6f * creak.Step(noise.Next()) * grain * std::sin(Pi * x);
        }
        float local = t - 0.3f;
        if (local >= 0.0f) {
            v += 0.9f * knock.Step(noise.Next()) * Envelope(local, 0.002f, 0.05f);
            v += 0.4f * std::sin(2.0f * Pi * 160.0f * local) * Envelope(local, 0.002f, 0.08f);
        }
        for (int n = 0; n < 12; ++n) {
            float start = 0.32f + 0.03f * static_cast<float>(n);
            float at = t - start;
            if (at < 0.0f) continue;
            float freq = 1568.0f * std::pow(2.0f, static_cast<float>((n * 5) % 12) / 12.0f);
            v += 0.22f * std::sin(2.0f * Pi * freq * at) * Envelope(at, 0.002f, 0.18f);
        }
        s[i] = v;
    }
    return Finish(std::move(s));
}

std::vector<float> GiftPop() {
    auto s = Silence(0.45f);
    Noise noise(0x61F7);
    Filter pop;
    pop.Tune(900.0f, 1.5f);
    // A cork-like pop (a fast downward chirp with a puff of noise) and a short shimmer.
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float freq = 380.0f + 900.0f * std::exp(-t / 0.015f);
        phase += 2.0f * Pi * freq * Dt;
        float v = std::sin(phase) * Envelope(t, 0.001f, 0.04f);
        v += 0.5f * pop.Step(noise.Next()) * Envelope(t, 0.001f, 0.02f);
        float shimmer = t - 0.05f;
        if (shimmer >= 0.0f)
            v += 0.25f *
                 (std::sin(2.0f * Pi * 2093.0f * shimmer) +
                  std::sin(2.0f * Pi * 2637.0f * shimmer)) *
                 Envelope(shimmer, 0.003f, 0.1f);
        s[i] = v;
    }
    return Finish(std::move(s));
}

std::vector<float> WaterSplash() {
    auto s = Silence(0.9f);
    Noise noise(0x5A1A5);
    Filter body, hiss;
    body.Tune(600.0f, 0.9f);
    hiss.Tune(3200.0f, 1.2f);
    float phase = 0.0f;
    // A body dropping into water: a low plop with a bubble rising in pitch, then the spray
    // falling back as a hiss that dies away.
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) * Dt;
        float freq = 180.0f + 520.0f * (1.0f - std::exp(-t / 0.05f));
        phase += 2.0f * Pi * freq * Dt;
        float v = 0.7f * std::sin(phase) * Envelope(t, 0.003f, 0.06f);
        float n = noise.Next();
        v += 0.9f * body.Step(n) * Envelope(t, 0.005f, 0.12f);
        v += 0.35f * hiss.Step(n) * Envelope(t, 0.06f, 0.3f);
        s[i] = std::tanh(1.3f * v);
    }
    return Finish(std::move(s));
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"BrickCrash", "a wall of bricks knocked apart", &BrickCrash},
        {"Hit", "a soft punch when the runner bumps an obstacle", &Hit},
        {"WindWhoosh", "air rushing past a fan", &WindWhoosh},
        {"WinJingle", "a bright rising jingle at the finish", &WinJingle},
        {"SizeBlip", "a quiet bubble when the runner changes size", &SizeBlip},
        {"ChestOpen", "the finish chest creaking open and its gems glittering out", &ChestOpen},
        {"GiftPop", "a present on the road bursting when touched", &GiftPop},
        {"WaterSplash", "a runner dropping into the water", &WaterSplash},
    };
    return recipes;
}

}  // namespace soundgen
