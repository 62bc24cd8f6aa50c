// Time to draw one frame of the road galleries at 540 x 960, as the game shows them: the real
// scene, character, cameras and slider, played through the slider up to a busy moment and
// then drawn again and again. "Gallery Finish" is caught while the confetti flies and the
// chest throws its gems (the busiest of them); "Gallery Beams" while a large runner balances
// over the see-through water; "Gallery Tracks" while a flung truck is in the air. Run it under
// xvfb-run on a machine without a screen (Mesa's software renderer then does the work) and read the
// real-time median; submit_ms and finish_ms split a frame as in RenderBench.
//   xvfb-run -a GalleryRenderBench [--screenshot=FILE] [benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/PrefsStore.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameRunner.h"
#include "game/player/input/ControlSlider.h"

namespace {

using namespace engine;

std::string screenshotFile;

void BM_GalleryFrame(benchmark::State& state, const char* scene, float sliderValue,
                     float playSeconds) {
    GlContextOptions options;
    options.Title = "GalleryRenderBench";
    options.VSync = false;
    options.Resizable = false;
    options.AllowOffscreen = true;
    std::string error;
    auto context = GlContext::Open(options, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error + " (run under xvfb-run -a)").c_str());
        return;
    }
    EngineOptions engineOptions;
    engineOptions.assetsDir = SR_ASSETS_DIR;
    engineOptions.prefs = PrefsStore::InMemory();
    engineOptions.seed = 5;
    Engine engine(std::move(engineOptions));
    auto& renderer = engine.AddSystem(
        std::make_unique<Renderer>(engine, *context, RendererOptions::ForContext(*context)));
    ui::UISystem::Of(engine).SetScreenSize({540, 960});
    Infrastructure::GameRunner::ResetForTests();
    Game::StartGame(engine, scene);
    if (engine.scenes().GetActiveSceneName() != scene) {
        state.SkipWithError("the gallery scene did not open");
        return;
    }
    auto* control = engine.FindObjectOfType<GameInput::ControlSlider>();
    if (!control) {
        state.SkipWithError("the gallery has no size slider");
        return;
    }
    engine.Tick(1.0f / 60);
    control->ChangeValue(sliderValue);
    for (int frame = 0; frame < static_cast<int>(playSeconds * 60); ++frame) engine.Tick(1.0f / 60);
    glFinish();

    using Clock = std::chrono::steady_clock;
    Clock::duration submitting{}, finishing{};
    for (auto _ : state) {
        const auto start = Clock::now();
        renderer.Render();
        const auto submitted = Clock::now();
        glFinish();
        submitting += submitted - start;
        finishing += Clock::now() - submitted;
    }
    const auto perFrame = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    };
    state.counters["submit_ms"] = perFrame(submitting);
    state.counters["finish_ms"] = perFrame(finishing);
    state.counters["instances"] = renderer.stats().Instances;
    state.counters["draws"] = renderer.stats().DrawCalls;
    state.counters["triangles"] = renderer.stats().MeshTriangles;
    state.counters["particles"] = renderer.stats().Particles;
    state.SetLabel(context->RendererName());
    if (!screenshotFile.empty()) {
        renderer.Render();
        context->ReadBackBuffer().WritePng(std::string(scene) + "-" + screenshotFile);
    }
}
BENCHMARK_CAPTURE(BM_GalleryFrame, finish_spray, "Gallery Finish", 0.3f, 3.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_GalleryFrame, beams_balance, "Gallery Beams", 1.0f, 1.6f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_GalleryFrame, tracks_fling, "Gallery Tracks", 1.0f, 2.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first; Google Benchmark takes the rest (and answers --help).
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
            screenshotFile = argv[i] + 13;
        } else {
            if (std::strcmp(argv[i], "--help") == 0)
                std::printf(
                    "GalleryRenderBench: one frame of the road galleries at 540x960.\n"
                    "  --screenshot=FILE  also write each benchmarked frame as <scene>-FILE\n"
                    "Google Benchmark flags follow.\n");
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
