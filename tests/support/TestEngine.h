#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/data/PrefsStore.h"

namespace support {

// A headless engine ticked at a fixed frame time, over the real assets by default.
class TestEngine {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit TestEngine(std::filesystem::path assets = SR_ASSETS_DIR, std::uint64_t seed = 1) {
        engine::EngineOptions options;
        options.assetsDir = std::move(assets);
        options.prefs = engine::PrefsStore::InMemory();
        options.seed = seed;
        _engine = std::make_unique<engine::Engine>(std::move(options));
    }

    engine::Engine& engine() { return *_engine; }
    engine::Engine* operator->() { return _engine.get(); }

    void Tick(int frames = 1, float dt = FrameTime) {
        for (int i = 0; i < frames; ++i) _engine->Tick(dt);
    }
    // Ticks until `seconds` of frame time have passed.
    void TickSeconds(float seconds, float dt = FrameTime) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Tick(frames, dt);
    }

private:
    std::unique_ptr<engine::Engine> _engine;
};

// A scratch assets folder for data-driven tests; removed with everything in it.
class TempAssets {
public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sr-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _dir = pattern;
    }
    ~TempAssets() {
        std::error_code ignored;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& path() const { return _dir; }
    // Writes `text` to `relative` (e.g. "scenes/Main.json"), making its folders.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        auto file = _dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }

private:
    std::filesystem::path _dir;
};

// An engine system that keeps a journal of what happened, in order. Components reach it
// through the engine (Note below), so test components need no globals; with `traceHooks`
// it also writes its own frame hooks, which pins down the frame order.
class Journal : public engine::EngineSystem {
public:
    explicit Journal(bool traceHooks = false) : _traceHooks(traceHooks) {}

    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }

    void FixedStep(float) override { Hook("FixedStep"); }
    void PreUpdate() override { Hook("PreUpdate"); }
    void PostUpdate() override { Hook("PostUpdate"); }
    void LateStep() override { Hook("LateStep"); }
    void Render() override { Hook("Render"); }

private:
    void Hook(const char* name) {
        if (_traceHooks) lines.emplace_back(name);
    }
    bool _traceHooks;
};

inline Journal& AddJournal(engine::Engine& engine, bool traceHooks = false) {
    return engine.AddSystem(std::make_unique<Journal>(traceHooks));
}

// Writes a line to the engine's journal, if it has one.
inline void Note(const engine::Component& component, std::string line) {
    if (auto* journal = component.engine().GetSystem<Journal>()) journal->Add(std::move(line));
}

}  // namespace support
