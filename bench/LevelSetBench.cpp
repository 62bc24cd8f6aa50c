// The level set, headless: each level played to its end by the autoplay player, as
// `runner --headless --autoplay --level NAME` plays it (counters x_real_time: game seconds
// per second of wall time in the level's play; x_real_time_with_start: the same over the
// whole run, start-up and the level's load included), and loading the largest level's scene
// from its file to the end of its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/player/autoplay/AutoplaySession.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int LevelCount = 20;

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Debug::SetQuiet(true);
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    options.seed = 1;
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Silent, "bench"));
    engine::ui::UISystem::Of(*engine).SetScreenSize({1080, 1920});
    return engine;
}

void BM_AutoplayLevel(benchmark::State& state) {
    const std::string level = "Level " + std::to_string(state.range(0));
    double game = 0.0, whole = 0.0, play = 0.0;
    bool won = true;
    for (auto _ : state) {
        auto engine = MakeEngine();
        Player::Autoplay::AutoplayOptions options;
        options.autoplay = true;
        options.level = level;
        options.maxSeconds = 90.0;
        options.endAfterResult = true;
        Player::Autoplay::AutoplaySession session(*engine, options);
        Player::Autoplay::AutoplaySession::Prepare(options);
        const auto start = Clock::now();
        Game::StartGame(*engine);
        session.Install();
        // The level's play starts after the frame that loaded it (loads have a benchmark of
        // their own).
        std::optional<Clock::time_point> loaded;
        for (int frame = 0; frame < 60 * 120 && !engine->quitRequest(); ++frame) {
            engine->Tick(FrameTime);
            if (!loaded && engine->scenes().GetActiveSceneName() == level) loaded = Clock::now();
        }
        const auto end = Clock::now();
        whole += std::chrono::duration<double>(end - start).count();
        play += std::chrono::duration<double>(end - loaded.value_or(start)).count();
        if (session.Results().empty()) {
            state.SkipWithError("the level was never decided");
            return;
        }
        game += session.Results().front().seconds;
        won = won && session.Results().front().outcome == Player::Autoplay::LevelOutcome::Win;
    }
    state.counters["game_seconds"] = game / static_cast<double>(state.iterations());
    // Game seconds per second of wall time: of the level's play, and of the whole run from
    // the game's start (its first scenes, "Init", the level's load) to the level's end.
    state.counters["x_real_time"] = play > 0 ? game / play : 0.0;
    state.counters["x_real_time_with_start"] = whole > 0 ? game / whole : 0.0;
    state.counters["start_ms"] = (whole - play) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["won"] = won ? 1 : 0;
}
// Five runs a level, their median reported: one run on a busy machine can be off by half.
BENCHMARK(BM_AutoplayLevel)
    ->DenseRange(1, LevelCount)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The level whose scene file is largest.
std::string LargestLevel() {
    std::string best;
    std::uintmax_t bestSize = 0;
    for (int n = 1; n <= LevelCount; ++n) {
        const std::string name = "Level " + std::to_string(n);
        const auto file = std::filesystem::path(SR_ASSETS_DIR) / "scenes" / (name + ".json");
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > bestSize) {
            bestSize = size;
            best = name;
        }
    }
    return best;
}

void BM_LoadLargestLevel(benchmark::State& state) {
    const std::string level = LargestLevel();
    auto engine = MakeEngine();
    Game::StartGame(*engine);
    for (int frame = 0; frame < 600 && engine->scenes().GetActiveSceneName() == "Init"; ++frame)
        engine->Tick(FrameTime);
    for (auto _ : state) {
        engine->scenes().LoadScene(level);
        engine->Tick(FrameTime);  // the load completes at the start of this frame
    }
    state.SetLabel(level);
}
BENCHMARK(BM_LoadLargestLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
