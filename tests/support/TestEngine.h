#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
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

}  // namespace support
