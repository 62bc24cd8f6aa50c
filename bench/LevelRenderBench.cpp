// One rendered frame of the busiest moment of the busiest level at 540 x 960, through the
// game's own cameras and HUD, in the settings the game picks for the context. The level is
// played as `runner --autoplay --level NAME` plays it (the autoplay player on the size
// slider, a fixed seed, 60 frames a second) up to that moment, which is then drawn again
// and again. Run it under xvfb-run (Mesa's software renderer then does the work) and read
// the real-time median; submit_ms and finish_ms split a frame as in RenderBench.
//
// The moment was chosen by measuring: --scan plays every level of the list, draws every
// sixth frame up to six seconds after the outcome, and prints each level's dearest draw
// with its counters. On every level the dearest frames came after the finish, once the win
// screen is up (its whole-screen dimming, the rays and the panels) while the confetti still
// flies and the chest's gems are out; the draw counts were alike (29 to 35 draws), and
// Level 7 had the most of both triangles (3,722) and particles (508), 143 frames (2.4 s)
// after its outcome, so that is the frame drawn here. The moment is told from the level's
// outcome, not its start, so a level that plays a little faster or slower after a change
// keeps its busiest frame. Rerun --scan after the levels change and update Busiest below.
//   xvfb-run -a LevelRenderBench [--screenshot=FILE] [benchmark flags]
//   xvfb-run -a LevelRenderBench --scan[="Level 18,Level 19"]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bench/RenderFrameBench.h"
#include "engine/core/Debug.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameRunner.h"
#include "game/player/autoplay/AutoplaySession.h"
#include "game/player/input/ControlSlider.h"

namespace {

using bench::FrameCounter;
using Player::Autoplay::AutoplaySession;

std::string screenshotFile;

// The level's busiest frame: this many frames after its outcome was decided.
struct Moment {
    const char* level;
    int framesAfterOutcome;
};
constexpr Moment Busiest{"Level 7", 143};

// How long a level may take to load and to be decided before the run gives up on it.
constexpr int LoadFrames = 600;
constexpr int MaxLevelFrames = 150 * 60;
// The finish's spray and the win screen's arrival, drawn in the scan after the outcome.
constexpr int FramesAfterOutcome = 6 * 60;

// A game on the autoplay player, started through "Init" with `level` played first.
class AutoplayedLevel {
public:
    AutoplayedLevel(bench::RenderFrameBench& frame, const std::string& level)
        : _frame(frame),
          _level(level),
          _session(frame.engine(), {.autoplay = true, .level = level, .maxSeconds = 120}) {}

    // False, with the reason in `error`, when the level did not open.
    bool Start(std::string& error) {
        engine::Engine& engine = _frame.engine();
        engine::ui::UISystem::Of(engine).SetScreenSize(
            {bench::RenderFrameBench::Width, bench::RenderFrameBench::Height});
        Infrastructure::GameRunner::ResetForTests();
        AutoplaySession::Prepare({.autoplay = true, .level = _level});
        Game::StartGame(engine, Game::StartScene);
        _session.Install();
        for (int i = 0; i < LoadFrames && !InLevel(); ++i) _frame.Play(1);
        if (!InLevel()) {
            error = "the level \"" + _level + "\" did not open";
            return false;
        }
        return true;
    }
    bool Decided() const { return !_session.Results().empty(); }
    // Plays until the outcome; false when it never came.
    bool PlayToOutcome() {
        for (int i = 0; i < MaxLevelFrames && !Decided(); ++i) _frame.Play(1);
        return Decided();
    }

private:
    bool InLevel() {
        return _frame.engine().scenes().GetActiveSceneName() == _level &&
               GameInput::ControlSlider::FindLevelSlider(_frame.engine()) != nullptr;
    }

    bench::RenderFrameBench& _frame;
    std::string _level;
    AutoplaySession _session;
};

void BM_LevelFrame(benchmark::State& state, Moment moment) {
    engine::Debug::SetQuiet(true);
    auto frame = bench::RenderFrameBench::OpenForGame(state, "LevelRenderBench", 1);
    if (!frame) return;
    AutoplayedLevel level(*frame, moment.level);
    std::string error;
    if (!level.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!level.PlayToOutcome()) {
        state.SkipWithError("the autoplay player did not finish the level");
        return;
    }
    frame->Play(moment.framesAfterOutcome);

    frame->TimeFrames(state,
                      {FrameCounter::Instances, FrameCounter::Casters, FrameCounter::Draws,
                       FrameCounter::Triangles, FrameCounter::Particles, FrameCounter::UiQuads});
    state.SetLabel(std::string(moment.level) + " on " + frame->context().RendererName());
    if (!screenshotFile.empty()) frame->WriteScreenshot(screenshotFile);
}
BENCHMARK_CAPTURE(BM_LevelFrame, busiest, Busiest)->Apply(bench::FrameTimingSummary);

// --- The scan that chose the moment ---------------------------------------------------------

std::vector<std::string> LevelList() {
    std::ifstream file(std::string(SR_ASSETS_DIR) + "/StaticData/GameStaticData.json");
    const auto json = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> levels;
    if (json.is_object() && json.contains("Levels") && json["Levels"].is_array())
        for (const auto& level : json["Levels"])
            if (level.is_string()) levels.push_back(level.get<std::string>());
    return levels;
}

struct Drawn {
    double ms = 0;
    double cpuMs = 0;
    engine::RenderStats stats;
};

Drawn DrawOnce(bench::RenderFrameBench& frame) {
    using Clock = std::chrono::steady_clock;
    glFinish();
    const auto start = Clock::now();
    const double cpuStart = bench::ProcessCpuMs();
    frame.renderer().Render();
    glFinish();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            bench::ProcessCpuMs() - cpuStart, frame.renderer().stats()};
}

struct Dearest {
    Drawn drawn;
    int frame = 0;  // from the level's first frame
    int afterOutcome = -1;
};

// Every sixth frame of the level drawn, and timed by the processor time it took on all the
// threads (which a loaded machine stretches far less than the real time); the busy
// stretches last far longer than six frames.
int Scan(const std::vector<std::string>& only) {
    engine::Debug::SetQuiet(true);
    std::printf("%-10s %6s %6s %8s %8s %6s %6s %9s %9s %6s\n", "level", "frame", "after", "cpu_ms",
                "real_ms", "draws", "inst", "triangles", "particles", "ui");
    for (const std::string& name : LevelList()) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        std::string error;
        auto frame = bench::RenderFrameBench::OpenForGame("LevelRenderBench scan", 1, error);
        if (!frame) {
            std::fprintf(stderr, "LevelRenderBench: no GL context: %s\n", error.c_str());
            return 1;
        }
        AutoplayedLevel level(*frame, name);
        if (!level.Start(error)) {
            std::fprintf(stderr, "LevelRenderBench: %s\n", error.c_str());
            continue;
        }
        Dearest dearest;
        int played = 0, afterOutcome = -1;
        while (played < MaxLevelFrames && afterOutcome < FramesAfterOutcome) {
            frame->Play(1);
            ++played;
            if (afterOutcome >= 0 || level.Decided()) ++afterOutcome;
            if (played % 6 != 0) continue;
            const Drawn drawn = DrawOnce(*frame);
            if (drawn.cpuMs > dearest.drawn.cpuMs) dearest = {drawn, played, afterOutcome};
        }
        const auto& s = dearest.drawn.stats;
        std::printf("%-10s %6d %6d %8.2f %8.2f %6d %6d %9d %9d %6d\n", name.c_str(), dearest.frame,
                    dearest.afterOutcome, dearest.drawn.cpuMs, dearest.drawn.ms, s.DrawCalls,
                    s.Instances, s.MeshTriangles, s.Particles, s.UiQuads);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--scan") return Scan({});
        if (arg.starts_with("--scan=")) {
            std::vector<std::string> only;
            std::string_view names = arg.substr(7);
            while (!names.empty()) {
                const auto comma = names.find(',');
                only.emplace_back(names.substr(0, comma));
                names = comma == names.npos ? std::string_view{} : names.substr(comma + 1);
            }
            return Scan(only);
        }
    }
    return bench::RunFrameBenchmarks(
        argc, argv, "--screenshot=", screenshotFile,
        "LevelRenderBench: one frame of the busiest moment of the busiest level at 540x960.\n"
        "  --screenshot=FILE  also write the benchmarked frame as a PNG\n"
        "  --scan[=L1,L2]     play every level (or those named) and print each one's dearest\n"
        "                     frame to draw");
}
