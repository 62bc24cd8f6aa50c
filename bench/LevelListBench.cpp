// What every level of the list and every obstacle gallery costs, headless:
//  - LevelSim/<scene>: one played frame's simulation (physics, components, UI), the size
//    slider dragged to full size by an input script as a finger would, from the scene's
//    start to the level's outcome (its win or lose screen), or half a minute of play where
//    there is none (the galleries). Read median_us (of the played frames, counted in
//    played_frames); realtime_x is how many times faster than real time that frame runs.
//  - LevelLoad/<scene>: the scene loaded over the running game, as a retry or the next level
//    loads it (the file read, the objects built and woken), and the frame that starts it.
// The scenes are found when the program starts (the level list, then assets/scenes/Gallery
// *.json), so new levels are measured without touching this file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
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
#include "game/flow/data/DataExtensions.h"
#include "game/flow/data/PlayerProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/level/LevelController.h"
#include "game/player/input/ControlSlider.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int PlayedFrames = 1800;

struct Scene {
    std::string name;
    int levelNumber = 0;  // its place in the level list, from 1; 0 for a gallery
};

std::vector<Scene> FindScenes(const std::filesystem::path& assets) {
    std::vector<Scene> scenes;
    std::ifstream list(assets / "StaticData" / "GameStaticData.json");
    const auto json = nlohmann::json::parse(list, nullptr, false);
    if (json.is_object() && json.contains("Levels") && json["Levels"].is_array()) {
        int number = 0;
        for (const auto& level : json["Levels"])
            if (level.is_string()) scenes.push_back({level.get<std::string>(), ++number});
    }
    std::vector<std::string> galleries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind("Gallery ", 0) == 0)
            galleries.push_back(stem);
    }
    std::sort(galleries.begin(), galleries.end());
    for (auto& name : galleries) scenes.push_back({std::move(name), 0});
    return scenes;
}

// A game started in `scene`: a level is reached through "Init" from a saved progress that
// points at it, as a player's restart would; a gallery opens directly.
std::unique_ptr<engine::Engine> StartIn(const Scene& scene) {
    engine::Debug::SetQuiet(true);
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    if (scene.levelNumber > 0) {
        Data::PlayerProgress progress(scene.name);
        progress.GameData.LevelNumber = scene.levelNumber;
        options.prefs->SetString(Data::SaveLoad::ProgressKey,
                                 Data::DataExtensions::ToJson(progress));
    }
    options.seed = 1;
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Silent, "bench"));
    engine::ui::UISystem::Of(*engine).SetScreenSize({1080, 1920});
    Game::StartGame(*engine, scene.levelNumber > 0 ? Game::StartScene : scene.name);
    for (int i = 0; i < 600 && engine->scenes().GetActiveSceneName() != scene.name; ++i)
        engine->Tick(FrameTime);
    return engine;
}

// The character at full size breaks what it meets, which takes it through the levels of
// the list to their finish; the galleries run their road to the end the same way.
std::string PlayScript() {
    return "frames 3\nslider 1 0.3\nwait 40\n";
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_LevelSim(benchmark::State& state, const Scene& scene) {
    auto engine = StartIn(scene);
    if (engine->scenes().GetActiveSceneName() != scene.name) {
        state.SkipWithError(("the game did not reach \"" + scene.name + "\"").c_str());
        return;
    }
    std::string error;
    auto script = engine::app::InputScript::Parse(PlayScript(), "bench script", &error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::app::UIScriptHost host(
        *engine, [&engine] { return GameInput::ControlSlider::FindLevelSlider(*engine); });
    engine::app::ScriptPlayer player(std::move(*script), host);
    // Frames after the outcome (an end screen over a standing character) are not play.
    bool decided = false;
    const auto token =
        Level::LevelController::ScreenShown.Subscribe([&decided] { decided = true; });
    std::vector<double> frames;
    frames.reserve(PlayedFrames);
    for (auto _ : state) {
        const float dt = player.BeginFrame(FrameTime);
        const auto start = Clock::now();
        engine->Tick(dt);
        const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (!decided) frames.push_back(took);
        player.EndFrame(dt);
    }
    Level::LevelController::ScreenShown.Unsubscribe(token);
    state.counters["played_frames"] = static_cast<double>(frames.size());
    const double median = Median(frames);
    state.counters["median_us"] = median;
    state.counters["max_us"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["realtime_x"] = 1e6 * FrameTime / std::max(median, 1e-9);
}

void BM_LevelLoad(benchmark::State& state, const Scene& scene) {
    auto engine = StartIn(scene);
    if (engine->scenes().GetActiveSceneName() != scene.name) {
        state.SkipWithError(("the game did not reach \"" + scene.name + "\"").c_str());
        return;
    }
    for (auto _ : state) {
        engine->scenes().LoadScene(scene.name);
        engine->Tick(FrameTime);  // the load happens at the frame's start
        engine->Tick(FrameTime);  // the level's first frame of play
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<Scene> scenes = FindScenes(SR_ASSETS_DIR);
    for (const Scene& scene : scenes) {
        benchmark::RegisterBenchmark(("LevelSim/" + scene.name).c_str(), BM_LevelSim, scene)
            ->Iterations(PlayedFrames)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LevelLoad/" + scene.name).c_str(), BM_LevelLoad, scene)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
