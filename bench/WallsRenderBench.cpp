// One rendered frame of the busiest obstacle gallery, "Gallery Emoji" (six 100-brick emoji
// walls along the road), at 540 x 960 through the game's own cameras and HUD, in the
// settings the game picks for the context. Three moments: the road before the run, the
// first wall coming down around the full-size character, and the rubble a second later.
// Run it under xvfb-run (Mesa's software renderer then does the work) and read the
// real-time median; submit_ms and finish_ms split a frame as in RenderBench.
//   xvfb-run -a WallsRenderBench [--screenshot-dir=DIR] [benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDriver.h"
#include "game/GameSetup.h"

namespace {

using namespace engine;

std::string screenshotDir;

void BM_GalleryFrame(benchmark::State& state, const char* shot, const char* scene,
                     float runSeconds) {
    GlContextOptions options;
    options.Title = "WallsRenderBench";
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
    Engine engine(std::move(engineOptions));
    auto& renderer = engine.AddSystem(
        std::make_unique<Renderer>(engine, *context, RendererOptions::ForContext(*context)));
    Game::StartGame(engine, scene);
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    if (runSeconds > 0.0f) {
        ui::UIDriver driver(engine);
        driver.SetSlider("SliderCanvas/Slider", 1.0f);
        for (int i = 0; i < static_cast<int>(runSeconds * 60); ++i) engine.Tick(1.0f / 60);
    }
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
    state.counters["triangles"] = renderer.stats().MeshTriangles;
    state.counters["particles"] = renderer.stats().Particles;
    state.SetLabel(context->RendererName());
    if (!screenshotDir.empty()) {
        renderer.Render();
        context->ReadBackBuffer().WritePng(screenshotDir + "/" + shot + ".png");
    }
}
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_before, "emoji_before", "Gallery Emoji", 0.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_breaking, "emoji_breaking", "Gallery Emoji", 1.75f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_rubble, "emoji_rubble", "Gallery Emoji", 2.8f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GalleryFrame, fans_lift, "fans_lift", "Gallery Fans", 1.3f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot-dir=", 17) == 0) {
            screenshotDir = argv[i] + 17;
        } else {
            if (std::strcmp(argv[i], "--help") == 0)
                std::printf(
                    "WallsRenderBench: one frame of the busiest obstacle gallery at 540x960.\n"
                    "  --screenshot-dir=DIR  also write each benchmarked frame as a PNG there\n"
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
