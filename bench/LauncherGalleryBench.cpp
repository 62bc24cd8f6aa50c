// Time to draw one frame of the cannon, glove, boss and booster galleries at 540 x 960, in
// the settings the game picks for the context, a few seconds into the run: the cannons have
// balls in the air and smoke at their muzzles, the gloves are punching, the boss is racing.
// Run it under xvfb-run on a machine without a screen (Mesa's software renderer then does
// the work) and read the real-time median; submit_ms and finish_ms split the frame as in
// RenderBench.
//   xvfb-run -a LauncherGalleryBench [--screenshot-dir=DIR] [benchmark flags]
#include <iterator>
#include <string>

#include "bench/RenderFrameBench.h"
#include "game/player/movement/PlayerMovement.h"

namespace {

using bench::FrameCounter;

std::string screenshotDir;

const char* const Galleries[] = {"Gallery Cannons",     "Gallery Gloves",   "Gallery Boss",
                                 "Gallery Boss Gloves", "Gallery Boosters", "FxExample"};

void BM_GalleryFrame(benchmark::State& state) {
    const std::string scene = Galleries[state.range(0)];
    auto frame = bench::RenderFrameBench::OpenForGame(state, "LauncherGalleryBench", 7);
    if (!frame || !frame->StartGame(state, scene)) return;
    frame->Play(1);
    // Everybody runs, as after the first touch of the slider.
    for (auto* movement : frame->engine().FindObjectsOfType<Player::PlayerMovement>())
        movement->MoveForward();
    frame->Play(150);

    frame->TimeFrames(state, {FrameCounter::Instances, FrameCounter::Draws, FrameCounter::Triangles,
                              FrameCounter::Particles});
    state.SetLabel(scene + " on " + frame->context().RendererName());
    if (!screenshotDir.empty()) frame->WriteScreenshot(screenshotDir + "/" + scene + ".png");
}
BENCHMARK(BM_GalleryFrame)
    ->DenseRange(0, static_cast<int>(std::size(Galleries)) - 1)
    ->Apply(bench::FrameTimingSummary);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunFrameBenchmarks(
        argc, argv, "--screenshot-dir=", screenshotDir,
        "LauncherGalleryBench: one frame of each cannon, glove, boss and booster gallery "
        "at 540x960.\n"
        "  --screenshot-dir=DIR  also write each benchmarked frame as DIR/<scene>.png");
}
