/*
 * Opens a GL context, an engine and a renderer, and measures how long that renderer takes to draw
 * and finish a frame. Every way of opening ends in the overload with an error string, and those
 * given a benchmark state turn its failure into a skip. A caller then fills the scene itself or
 * through StartGame, advances it with Play, and only afterwards calls TimeFrames, whose loop
 * renders without ticking the engine, so the game stands still while it is measured.
 * RunFrameBenchmarks wraps a whole program around this.
 */
#include "bench/RenderFrameBench.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/runtime/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameRunner.h"

namespace bench {

using namespace engine;

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::unique_ptr<RenderFrameBench> RenderFrameBench::Open(const char* title, EngineOptions options,
                                                         std::string& error) {
    // No vertical sync: a frame's time is the work, not the display's pace.
    const GlContextOptions contextOptions{.Title = title,
                                          .Width = Width,
                                          .Height = Height,
                                          .Resizable = false,
                                          .VSync = false,
                                          .AllowOffscreen = true};
    // make_unique needs a public constructor; the private Token type keeps outside code from
    // naming the argument it takes.
    auto bench = std::make_unique<RenderFrameBench>(Token{});
    bench->_context = GlContext::Open(contextOptions, &error);
    if (!bench->_context) return nullptr;
    // A caller's own store is kept; otherwise saves stay in memory, so a run leaves no preferences
    // file behind.
    if (!options.prefs) options.prefs = PrefsStore::InMemory();
    bench->_engine = std::make_unique<Engine>(std::move(options));
    // The engine owns the renderer and _renderer only points at it. Its constructor takes
    // references to the engine and the context, so both must exist by now.
    bench->_renderer = &bench->_engine->AddSystem(std::make_unique<Renderer>(
        *bench->_engine, *bench->_context, RendererOptions::ForContext(*bench->_context)));
    return bench;
}

std::unique_ptr<RenderFrameBench> RenderFrameBench::Open(benchmark::State& state, const char* title,
                                                         EngineOptions options) {
    std::string error;
    auto bench = Open(title, std::move(options), error);
    if (!bench)
        state.SkipWithError(("no GL context: " + error + " (run under xvfb-run -a)").c_str());
    return bench;
}

namespace {

EngineOptions GameOptions(std::uint64_t seed) {
    EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.seed = seed;
    return options;
}

}  // namespace

std::unique_ptr<RenderFrameBench> RenderFrameBench::OpenForGame(benchmark::State& state,
                                                                const char* title,
                                                                std::uint64_t seed) {
    return Open(state, title, GameOptions(seed));
}

std::unique_ptr<RenderFrameBench> RenderFrameBench::OpenForGame(const char* title,
                                                                std::uint64_t seed,
                                                                std::string& error) {
    return Open(title, GameOptions(seed), error);
}

bool RenderFrameBench::StartGame(benchmark::State& state, const std::string& scene) {
    ui::UISystem::Of(*_engine).SetScreenSize({Width, Height});
    // Each benchmark runs a game of its own in this one process.
    Infrastructure::GameRunner::ResetForTests();
    Game::StartGame(*_engine, scene);
    // The outcome is judged by the active scene's name. A caller must stop on false, as the skip
    // does not leave its function.
    if (_engine->scenes().GetActiveSceneName() != scene) {
        state.SkipWithError(("the scene \"" + scene + "\" did not open").c_str());
        return false;
    }
    return true;
}

void RenderFrameBench::Play(int frames) {
    // The step is fixed, so Play(60) advances the game by one second however long the ticks really
    // take.
    for (int frame = 0; frame < frames; ++frame) _engine->Tick(1.0f / 60);
}

void RenderFrameBench::TimeFrames(benchmark::State& state,
                                  std::initializer_list<FrameCounter> counters) {
    // Nothing drawn before the timing may still be in flight.
    glFinish();
    using Clock = std::chrono::steady_clock;
    Clock::duration submitting{}, finishing{};
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = Clock::now();
        _renderer->Render();
        const auto submitted = Clock::now();
        // Blocks until the pixels are done, so no work leaks into the next iteration. With
        // submission ending at 4 ms and this call at 10 ms, the frame adds 4 to submitting and 6
        // to finishing.
        glFinish();
        submitting += submitted - start;
        finishing += Clock::now() - submitted;
    }
    const auto perFrame = [&](Clock::duration total) {
        // The floor of 1 avoids dividing by zero when no iteration ran. A total of 300 ms over 100
        // iterations gives 3 ms.
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    };
    // Covers both halves of the frame on all threads, so it can exceed submit_ms and finish_ms
    // together.
    const double cpuPerFrame =
        (ProcessCpuMs() - cpuStart) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["submit_ms"] = perFrame(submitting);
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["finish_ms"] = perFrame(finishing);
    const auto& stats = _renderer->stats();
    // Read once after the loop and not divided by the iterations, unlike the times above.
    for (const FrameCounter& counter : counters) state.counters[counter.name] = stats.*counter.stat;
}

void RenderFrameBench::WriteScreenshot(const std::string& file) {
    _renderer->Render();
    _context->ReadBackBuffer().WritePng(file);
}

void FrameTiming(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
}

void FrameTimingSummary(benchmark::internal::Benchmark* family) {
    FrameTiming(family);
    family->ReportAggregatesOnly(true);
}

int RunFrameBenchmarks(int argc, char** argv, std::string_view flag, std::string& value,
                       const char* help) {
    // Our own flag first; Google Benchmark takes the rest (and answers --help).
    int kept = 1;
    // Closes the gaps in place: kept never passes i, so no unread argument is overwritten. From
    // "prog --screenshot=a.png --benchmark_filter=X", value becomes "a.png", the filter moves to
    // argv[1] and argc ends as 2. If the flag is repeated, the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(flag)) {
            value = arg.substr(flag.size());
            continue;
        }
        if (arg == "--help") std::printf("%s\nGoogle Benchmark flags follow.\n", help);
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so anything left is a mistake and ends the
    // program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
