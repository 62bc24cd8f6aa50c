// Cost of one frame of tweens: 1,000 endless tweens running at once (positions, scales and
// plain values, as a busy level with bobbing gifts, spinning cores and interface motion
// would have), stepped at 1/60 s.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Builds all the tweens before the timed loop, so only stepping them is measured.
void BM_TweenFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    engine::Engine engine(std::move(options));
    // Sized in full before any tween is made: the plain-value tweens keep raw pointers to its
    // elements, which growing the vector would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        auto& t = engine.CreateGameObject("Tweened")->transform();
        // Durations run from 0.5 s for the first tween to 1.499 s for the thousandth, so the
        // tweens do not all turn round on the same frame.
        const float duration = 0.5f + 0.001f * static_cast<float>(i);
        // Of 1,000 tweens, 500 move, 250 scale and 250 drive a plain float.
        switch (i % 4) {
            case 0:
            case 1:
                engine::LocalMoveY(t, 1.0f, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 2:
                engine::ScaleTo(t, 0.5f, duration).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            default: {
                float* value = &values[static_cast<std::size_t>(i)];
                engine::Tweens::To<float>(
                    engine, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                    duration)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
        }
    }
    auto& manager = engine::TweenManager::Of(engine);
    constexpr float frame = 1.0f / 60.0f;
    for (auto _ : state) {
        manager.Step(frame, frame);
        // Makes the compiler treat memory as read here, so the values written by the step count as
        // used.
        benchmark::ClobberMemory();
    }
    // Counts one item per tween per frame, so the reported rate is tweens stepped per second.
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_TweenFrame)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
