#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/PrefsStore.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace bench {

// A draw statistic of the frame, reported as a counter beside the time split under the name
// its figures have always had.
struct FrameCounter {
    const char* name;
    int engine::RenderStats::*stat;

    static const FrameCounter Instances, Casters, Draws, Triangles, Particles, UiQuads;
};
inline constexpr FrameCounter FrameCounter::Instances{"instances", &engine::RenderStats::Instances};
inline constexpr FrameCounter FrameCounter::Casters{"casters", &engine::RenderStats::ShadowCasters};
inline constexpr FrameCounter FrameCounter::Draws{"draws", &engine::RenderStats::DrawCalls};
inline constexpr FrameCounter FrameCounter::Triangles{"triangles",
                                                      &engine::RenderStats::MeshTriangles};
inline constexpr FrameCounter FrameCounter::Particles{"particles", &engine::RenderStats::Particles};
inline constexpr FrameCounter FrameCounter::UiQuads{"uiQuads", &engine::RenderStats::UiQuads};

// One frame drawn at 540 x 960 again and again, in the settings the game picks for the context,
// through a window or, with no display, offscreen. Run under xvfb-run on a machine without a
// screen (Mesa's software renderer then does the work) and read the real-time median: the GPU
// (or llvmpipe's threads) works outside the main thread, so a frame is split into submit_ms
// (this thread: our work plus the driver's vertex work and binning) and finish_ms (waiting
// for the pixels). cpu_ms is the processor time a frame took on all the process's threads
// together: the work itself, which a loaded machine stretches far less than the real time.
class RenderFrameBench {
    struct Token {};

public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    explicit RenderFrameBench(Token) {}
    // Null, with the benchmark skipped, when no GL context opens.
    static std::unique_ptr<RenderFrameBench> Open(benchmark::State& state, const char* title,
                                                  engine::EngineOptions options);
    static std::unique_ptr<RenderFrameBench> Open(const char* title, engine::EngineOptions options,
                                                  std::string& error);
    // On the game's own assets, with `seed` for the run's randomness.
    static std::unique_ptr<RenderFrameBench> OpenForGame(benchmark::State& state, const char* title,
                                                         std::uint64_t seed = 0);
    // The same outside a benchmark: null, with the reason in `error`, when no context opens.
    static std::unique_ptr<RenderFrameBench> OpenForGame(const char* title, std::uint64_t seed,
                                                         std::string& error);

    // Starts the game in `scene` with its UI laid out for the window; false, with the
    // benchmark skipped, when that scene is not the one that opened.
    bool StartGame(benchmark::State& state, const std::string& scene);
    // Plays on at 60 frames a second.
    void Play(int frames);
    void PlaySeconds(float seconds) { Play(static_cast<int>(seconds * 60)); }

    // Draws a frame for every iteration and reports its halves and the listed statistics.
    void TimeFrames(benchmark::State& state, std::initializer_list<FrameCounter> counters);
    // Draws the frame once more and writes it as a PNG.
    void WriteScreenshot(const std::string& file);

    engine::Engine& engine() { return *_engine; }
    engine::Renderer& renderer() { return *_renderer; }
    engine::GlContext& context() { return *_context; }

private:
    // The engine draws into the context: it goes first.
    std::unique_ptr<engine::GlContext> _context;
    std::unique_ptr<engine::Engine> _engine;
    engine::Renderer* _renderer = nullptr;
};

// The processor time the whole process (every thread) has used, in milliseconds.
double ProcessCpuMs();

// The timing every frame benchmark shares, so their figures compare: the real time of a frame
// in milliseconds, over five repetitions. For ->Apply().
void FrameTiming(benchmark::internal::Benchmark* family);
// The same, reporting only the repetitions' mean, median and spread.
void FrameTimingSummary(benchmark::internal::Benchmark* family);

// Runs the benchmarks of the program. `flag` (such as "--screenshot=") is the program's own
// and its value lands in `value`; `help` is printed for --help, followed by the library's
// own flags.
int RunFrameBenchmarks(int argc, char** argv, std::string_view flag, std::string& value,
                       const char* help);

}  // namespace bench
