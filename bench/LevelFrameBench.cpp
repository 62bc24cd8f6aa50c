// One played frame of "Level 1", headless, as the runner plays it: the same input script
// every run (the size slider dragged up and down while the character runs), the silent
// audio output and the UI at its reference resolution. The median frame is the figure; the
// share of it spent laying out the UI is reported next to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/UIScriptHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/player/input/ControlSlider.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FrameTime = 1.0f / 60.0f;

// About ten minutes of play: the slider swept between small and large every few seconds.
std::string PlayScript() {
    std::string text = "frames 3\n";
    for (int i = 0; i < 100; ++i)
        text += "slider 0.9 0.6\nwait 2\nslider 0.15 0.6\nwait 2.5\nslider 0.5 0.3\nwait 0.5\n";
    return text;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_PlayedLevelFrame(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    options.seed = 1;
    engine::Engine engine(std::move(options));
    engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Silent, "bench"));
    engine::ui::UISystem::Of(engine).SetScreenSize({1080, 1920});
    Game::StartGame(engine, "Level 1");

    std::string error;
    auto script = engine::app::InputScript::Parse(PlayScript(), "bench script", &error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::app::UIScriptHost host(
        engine, [&engine] { return GameInput::ControlSlider::FindLevelSlider(engine); });
    engine::app::ScriptPlayer player(std::move(*script), host);

    auto& ui = engine::ui::UISystem::Of(engine);
    std::vector<double> frames, layouts;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    layouts.reserve(static_cast<std::size_t>(state.max_iterations));
    int inLevel = 0;
    for (auto _ : state) {
        const float dt = player.BeginFrame(FrameTime);
        const double layoutBefore = ui.layoutSeconds();
        const auto start = Clock::now();
        engine.Tick(dt);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        layouts.push_back(1e6 * (ui.layoutSeconds() - layoutBefore));
        player.EndFrame(dt);
        if (engine.scenes().GetActiveSceneName() == "Level 1") ++inLevel;
    }
    double frameSum = 0, layoutSum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frameSum += frames[i];
        layoutSum += layouts[i];
    }
    const double median = Median(frames);
    state.counters["median_us"] = median;
    state.counters["realtime_x"] = 1e6 * FrameTime / std::max(median, 1e-9);
    // The share of the frame spent laying out the UI: of the median frame, and of all time.
    state.counters["layout_median_share"] = Median(layouts) / std::max(median, 1e-9);
    state.counters["layout_share"] = layoutSum / std::max(frameSum, 1e-9);
    state.counters["frames_in_level"] = inLevel;
}
BENCHMARK(BM_PlayedLevelFrame)
    ->Name("LevelFrame/Level1")
    ->Iterations(36000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
