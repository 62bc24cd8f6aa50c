#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Resources.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "tests/support/TestEngine.h"

namespace toolkittest {

namespace Runtime = Orlix::OrlixToolKit::Runtime;
using Runtime::Sdk::ToolkitHost;

// A wall clock the test moves by hand.
struct ManualClock {
    std::chrono::system_clock::time_point Now =
        std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    void Advance(double seconds) {
        Now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
};

// A headless engine ticked at 1/60 s with the toolkit bound to it: a fresh data directory,
// the manual clock, the network reachable, and the toolkit's messages routed to the game log
// so the test can read them. Every case starts from the toolkit's state at process start.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() {
        ToolkitHost::ResetProcessState();
        dataDir = std::filesystem::temp_directory_path() /
                  ("toolkit-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        t->network().SetOverride(true);
        ToolkitHost::Bind(t.engine(), dataDir);
        ToolkitHost::SetClock([this] { return clock.Now; });
        Runtime::OrlixGamesLoger::SetRouteToGameLog(true);
    }
    ~ToolkitTest() override {
        ToolkitHost::ResetProcessState();
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }

    // The toolkit's settings for this case; change them before the toolkit starts.
    Runtime::SDKSettings& Settings() { return *Runtime::SDKSettings::Instance(); }
    // Settings with the shipped tuning's defaults and this encrypted key list text.
    Runtime::SDKSettings& UseTextKeys(std::string textKeys) {
        auto settings = std::make_shared<Runtime::SDKSettings>();
        settings->SetTextKeys(std::move(textKeys));
        t->resources().Add(Runtime::SDKSettings::Path, settings);
        Runtime::SDKSettings::SetInstance(nullptr);
        return *Runtime::SDKSettings::Instance();
    }
    Runtime::SDKSettings& UseKeys(std::vector<Runtime::KeyNamePair> pairs) {
        Runtime::Keys keys;
        keys.keys = std::move(pairs);
        return UseTextKeys(Runtime::Encryption::AESEncryption(keys.ToJson()));
    }
    // Back to a new process's toolkit, bound to this case's engine, messages routed.
    void Restart() {
        ToolkitHost::ResetProcessState();
        ToolkitHost::Bind(t.engine(), dataDir);
        ToolkitHost::SetClock([this] { return clock.Now; });
        Runtime::OrlixGamesLoger::SetRouteToGameLog(true);
        log.Clear();
    }

    // The toolkit's routed messages at `level`, without the routing prefix, in order.
    std::vector<std::string> Messages(engine::LogLevel level = engine::LogLevel::Log) const {
        std::vector<std::string> result;
        const std::string_view prefix = Runtime::OrlixGamesLoger::RoutedPrefix;
        for (const engine::LogLine& line : log.Lines()) {
            if (line.Level == level && line.Text.starts_with(prefix))
                result.push_back(line.Text.substr(prefix.size()));
        }
        return result;
    }
    std::vector<std::string> Errors() const { return Messages(engine::LogLevel::Error); }
    // Every line of the game log, toolkit or not, as one text (for "never appears" checks).
    std::string WholeLog() const {
        std::string all;
        for (const engine::LogLine& line : log.Lines()) all += line.Text + "\n";
        return all;
    }
    int GameLogCount(engine::LogLevel level, std::string_view text) const {
        return log.Count(level, text);
    }

    void Tick(int frames = 1) { t.Tick(frames); }
    void TickSeconds(float seconds) { t.TickSeconds(seconds); }

    static inline int counter = 0;
    support::TestEngine t;
    std::filesystem::path dataDir;
    ManualClock clock;
    engine::LogCapture log;
};

}  // namespace toolkittest
