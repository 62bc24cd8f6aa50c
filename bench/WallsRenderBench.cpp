// One rendered frame of the busiest obstacle gallery, "Gallery Emoji" (six 100-brick emoji
// walls along the road), at 540 x 960 through the game's own cameras and HUD, in the
// settings the game picks for the context. Three moments: the road before the run, the
// first wall coming down around the full-size character, and the rubble a second later.
// Run it under xvfb-run (Mesa's software renderer then does the work) and read the
// real-time median; submit_ms and finish_ms split a frame as in RenderBench.
//   xvfb-run -a WallsRenderBench [--screenshot-dir=DIR] [benchmark flags]
#include <string>

#include "bench/RenderFrameBench.h"
#include "engine/ui/UIDriver.h"

namespace {

using bench::FrameCounter;

std::string screenshotDir;

void BM_GalleryFrame(benchmark::State& state, const char* shot, const char* scene,
                     float runSeconds) {
    auto frame = bench::RenderFrameBench::OpenForGame(state, "WallsRenderBench");
    if (!frame || !frame->StartGame(state, scene)) return;
    frame->Play(30);
    if (runSeconds > 0.0f) {
        engine::ui::UIDriver(frame->engine()).SetSlider("SliderCanvas/Slider", 1.0f);
        frame->PlaySeconds(runSeconds);
    }

    frame->TimeFrames(state,
                      {FrameCounter::Instances, FrameCounter::Triangles, FrameCounter::Particles});
    state.SetLabel(frame->context().RendererName());
    if (!screenshotDir.empty()) frame->WriteScreenshot(screenshotDir + "/" + shot + ".png");
}
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_before, "emoji_before", "Gallery Emoji", 0.0f)
    ->Apply(bench::FrameTimingSummary);
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_breaking, "emoji_breaking", "Gallery Emoji", 1.75f)
    ->Apply(bench::FrameTimingSummary);
BENCHMARK_CAPTURE(BM_GalleryFrame, emoji_rubble, "emoji_rubble", "Gallery Emoji", 2.8f)
    ->Apply(bench::FrameTimingSummary);
BENCHMARK_CAPTURE(BM_GalleryFrame, fans_lift, "fans_lift", "Gallery Fans", 1.3f)
    ->Apply(bench::FrameTimingSummary);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunFrameBenchmarks(
        argc, argv, "--screenshot-dir=", screenshotDir,
        "WallsRenderBench: one frame of the busiest obstacle gallery at 540x960.\n"
        "  --screenshot-dir=DIR  also write each benchmarked frame as a PNG there");
}
