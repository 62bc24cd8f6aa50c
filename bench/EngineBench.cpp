// The engine's hot paths: one frame of a scene with many updating components, resuming a
// routine, and raising an event with several member handlers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Engine.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    return std::make_unique<engine::Engine>(std::move(options));
}

// A typical light Update: read the frame time, move a little.
class Mover : public engine::Component {
public:
    void Update() override { _distance += _speed * engine().time().deltaTime; }

private:
    float _speed = 3.0f;
    float _distance = 0.0f;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    auto engine = MakeEngine();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine->CreateGameObject("Mover")->AddComponent<Mover>();
    engine->Tick(1.0f / 60);  // Start runs once, outside the measurement
    for (auto _ : state) engine->Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

class RoutineOwner : public engine::Component {
public:
    engine::Routine Loop() {
        for (;;) {
            ++_steps;
            co_await engine::NextFrame{};
        }
    }

private:
    long long _steps = 0;
};

// Per resume: a frame with only routines in it, divided by the number of routines.
void BM_RoutineResume(benchmark::State& state) {
    auto engine = MakeEngine();
    const auto count = static_cast<int>(state.range(0));
    auto* owner = engine->CreateGameObject("Owner")->AddComponent<RoutineOwner>();
    for (int i = 0; i < count; ++i) owner->StartCoroutine(owner->Loop());
    engine->Tick(1.0f / 60);
    for (auto _ : state) engine->Tick(1.0f / 60);
    state.counters["per_resume"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Listener : public engine::Component {
public:
    void OnScore(int points) { _total += points; }
    long long total() const { return _total; }

private:
    long long _total = 0;
};

void BM_EventRaiseEightMemberHandlers(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::Event<int> scored;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 8; ++i) {
        auto* l = engine->CreateGameObject("Listener")->AddComponent<Listener>();
        scored.Subscribe(l, &Listener::OnScore);
        listeners.push_back(l);
    }
    int points = 1;
    for (auto _ : state) {
        scored.Invoke(points);
        benchmark::DoNotOptimize(points);
    }
    benchmark::DoNotOptimize(listeners.front()->total());
}
BENCHMARK(BM_EventRaiseEightMemberHandlers);

}  // namespace

BENCHMARK_MAIN();
