// Destroying many objects and unloading a scene that holds many: both must cost in
// proportion to the number of objects. Each object carries one updating component, the
// common case of a level's pieces.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/PrefsStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FrameTime = 1.0f / 60.0f;

class Piece : public engine::Component {
public:
    void Update() override { _t += engine().time().deltaTime; }

private:
    float _t = 0;
};

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Debug::SetQuiet(true);
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    auto e = std::make_unique<engine::Engine>(std::move(options));
    e->scenes().AddSceneData("Big", engine::Json::parse(R"({"objects": []})"));
    e->scenes().AddSceneData("Empty", engine::Json::parse(R"({"objects": []})"));
    e->scenes().LoadFirstScene("Big");
    return e;
}

std::vector<engine::GameObject*> Populate(engine::Engine& e, int count) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    // Half of them are children, so trees are torn down as well as roots.
    for (int i = 0; i < count; ++i) {
        engine::Transform* parent =
            (i % 2 && !objects.empty()) ? &objects.back()->transform() : nullptr;
        auto* go = e.CreateGameObject("Piece", parent);
        go->AddComponent<Piece>();
        objects.push_back(go);
    }
    e.Tick(FrameTime);
    return objects;
}

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Destroy on every root, then the frame that carries it out.
void BM_DestroyObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = MakeEngine();
        auto objects = Populate(*e, count);
        state.ResumeTiming();
        const auto start = Clock::now();
        for (auto* go : objects)
            if (!go->parent()) e->Destroy(*go);
        e->Tick(FrameTime);
        state.counters["ms"] = Milliseconds(start);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

// Destruction outside a frame (authoring tools), one root after another.
void BM_DestroyImmediateObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = MakeEngine();
        auto objects = Populate(*e, count);
        std::vector<engine::GameObject*> roots;
        for (auto* go : objects)
            if (!go->parent()) roots.push_back(go);
        state.ResumeTiming();
        const auto start = Clock::now();
        for (auto* go : roots) e->DestroyImmediate(*go);
        state.counters["ms"] = Milliseconds(start);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

// Loading another scene unloads the one holding every object.
void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = MakeEngine();
        Populate(*e, count);
        state.ResumeTiming();
        const auto start = Clock::now();
        e->scenes().LoadScene("Empty");
        e->Tick(FrameTime);
        state.counters["ms"] = Milliseconds(start);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DestroyObjects)
    ->Name("Teardown/Destroy")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyImmediateObjects)
    ->Name("Teardown/DestroyImmediate")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene)
    ->Name("Teardown/UnloadScene")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
