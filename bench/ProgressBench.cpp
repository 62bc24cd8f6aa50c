// Saving the player's progress the way the game does at every level change: the whole
// record as one JSON text, written durably to the preferences file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/data/PrefsStore.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"

namespace {

void BM_SaveProgressDurably(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sr-progress-bench-" + std::to_string(std::random_device{}()));
    {
        auto prefs = engine::PrefsStore::OpenFile(dir / "prefs.sqlite");
        Infrastructure::Services::PersistentProgress holder;
        holder.SetProgress(std::make_unique<Data::PlayerProgress>("Level 1"));
        Data::SaveLoad saveLoad(&holder, prefs.get());
        int level = 0;
        for (auto _ : state) {
            holder.Progress()->GameData.LevelNumber = ++level;
            saveLoad.SaveProgress();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveProgressDurably)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
