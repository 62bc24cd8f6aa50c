// Cost of one durable preferences save: a 700-byte JSON text written to a file store, each
// write its own fully synced WAL transaction, as the game does when it saves progress.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/data/PrefsStore.h"

namespace {

std::string SaveJson(size_t size) {
    std::string json = "{\"version\":3,\"coins\":12840,\"bestDistance\":5321.5,\"runs\":[";
    for (int run = 0; json.size() + 40 < size; ++run) {
        json +=
            "{\"d\":" + std::to_string(1000 + run * 17) + ",\"c\":" + std::to_string(run) + "},";
    }
    json.back() = ']';
    json += "}";
    json.resize(size, ' ');
    return json;
}

void BM_PrefsSetStringDurable(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        auto store = engine::PrefsStore::OpenFile(fs::path(dir) / "prefs.db");
        if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
        std::string json = SaveJson(700);
        const size_t changing = json.find("12840") + 4;
        int64_t writes = 0;
        for (auto _ : state) {
            // A different value each time so every save really changes the page.
            json[changing] = static_cast<char>('0' + writes % 10);
            store->SetString("save", json);
            ++writes;
        }
        state.SetItemsProcessed(writes);
        state.SetBytesProcessed(writes * static_cast<int64_t>(json.size()));
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

BENCHMARK(BM_PrefsSetStringDurable)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()  // the cost is waiting for the disk, not the CPU
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the five runs

// What a save costs the frame while another process holds the store's write lock: the value
// is kept in memory for a later frame after a wait of a few milliseconds, never seconds.
void BM_PrefsSetStringWhileLocked(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        const fs::path file = fs::path(dir) / "prefs.db";
        auto store = engine::PrefsStore::OpenFile(file);
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const std::string json = SaveJson(700);
        for (auto _ : state) {
            store->SetString("save", json);
            store->RetryPendingWrites();  // the next frame's try
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

BENCHMARK(BM_PrefsSetStringWhileLocked)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
