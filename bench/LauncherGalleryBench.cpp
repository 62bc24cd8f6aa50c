// Time to draw one frame of the cannon, glove, boss and booster galleries at 540 x 960, in
// the settings the game picks for the context, a few seconds into the run: the cannons have
// balls in the air and smoke at their muzzles, the gloves are punching, the boss is racing.
// Run it under xvfb-run on a machine without a screen (Mesa's software renderer then does
// the work) and read the real-time median; submit_ms and finish_ms split the frame as in
// RenderBench.
//   xvfb-run -a LauncherGalleryBench [--screenshot-dir=DIR] [benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameRunner.h"
#include "game/player/movement/PlayerMovement.h"

namespace {

using namespace engine;

std::string screenshotDir;

const char* const Galleries[] = {"Gallery Cannons",     "Gallery Gloves",   "Gallery Boss",
                                 "Gallery Boss Gloves", "Gallery Boosters", "FxExample"};

void BM_GalleryFrame(benchmark::State& state) {
    const std::string scene = Galleries[state.range(0)];
    GlContextOptions options;
    options.Title = "LauncherGalleryBench";
    options.Width = 540;
    options.Height = 960;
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
    engineOptions.seed = 7;
    Engine engine(std::move(engineOptions));
    auto& renderer = engine.AddSystem(
        std::make_unique<Renderer>(engine, *context, RendererOptions::ForContext(*context)));
    ui::UISystem::Of(engine).SetScreenSize({540, 960});
    Infrastructure::GameRunner::ResetForTests();
    Game::StartGame(engine, scene);
    engine.Tick(1.0f / 60);
    // Everybody runs, as after the first touch of the slider.
    for (auto* movement : engine.FindObjectsOfType<Player::PlayerMovement>())
        movement->MoveForward();
    for (int i = 0; i < 150; ++i) engine.Tick(1.0f / 60);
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
    state.SetLabel(scene + " on " + context->RendererName());
    if (!screenshotDir.empty()) {
        renderer.Render();
        context->ReadBackBuffer().WritePng(screenshotDir + "/" + scene + ".png");
    }
}
BENCHMARK(BM_GalleryFrame)
    ->DenseRange(0, static_cast<int>(std::size(Galleries)) - 1)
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
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "LauncherGalleryBench: one frame of each cannon, glove, boss and booster gallery "
                "at 540x960.\n"
                "  --screenshot-dir=DIR  also write each benchmarked frame as DIR/<scene>.png\n"
                "Google Benchmark flags follow.\n");
            argv[kept++] = argv[i];
        } else {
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
