// Time to draw one frame of the road galleries at 540 x 960, as the game shows them: the real
// scene, character, cameras and slider, played through the slider up to a busy moment and
// then drawn again and again. "Gallery Finish" is caught while the confetti flies and the
// chest throws its gems (the busiest of them); "Gallery Beams" while a large runner balances
// over the see-through water; "Gallery Tracks" while a flung truck is in the air. Run it under
// xvfb-run on a machine without a screen (Mesa's software renderer then does the work) and read the
// real-time median; submit_ms and finish_ms split a frame as in RenderBench.
//   xvfb-run -a GalleryRenderBench [--screenshot=FILE] [benchmark flags]
#include <string>

#include "bench/RenderFrameBench.h"
#include "game/player/input/ControlSlider.h"

namespace {

using bench::FrameCounter;

std::string screenshotFile;

void BM_GalleryFrame(benchmark::State& state, const char* scene, float sliderValue,
                     float playSeconds) {
    auto frame = bench::RenderFrameBench::OpenForGame(state, "GalleryRenderBench", 5);
    if (!frame || !frame->StartGame(state, scene)) return;
    auto* control = frame->engine().FindObjectOfType<GameInput::ControlSlider>();
    if (!control) {
        state.SkipWithError("the gallery has no size slider");
        return;
    }
    frame->Play(1);
    control->ChangeValue(sliderValue);
    frame->PlaySeconds(playSeconds);

    frame->TimeFrames(state, {FrameCounter::Instances, FrameCounter::Draws, FrameCounter::Triangles,
                              FrameCounter::Particles});
    state.SetLabel(frame->context().RendererName());
    if (!screenshotFile.empty()) frame->WriteScreenshot(std::string(scene) + "-" + screenshotFile);
}
BENCHMARK_CAPTURE(BM_GalleryFrame, finish_spray, "Gallery Finish", 0.3f, 3.0f)
    ->Apply(bench::FrameTiming);
BENCHMARK_CAPTURE(BM_GalleryFrame, beams_balance, "Gallery Beams", 1.0f, 1.6f)
    ->Apply(bench::FrameTiming);
BENCHMARK_CAPTURE(BM_GalleryFrame, tracks_fling, "Gallery Tracks", 1.0f, 2.0f)
    ->Apply(bench::FrameTiming);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunFrameBenchmarks(
        argc, argv, "--screenshot=", screenshotFile,
        "GalleryRenderBench: one frame of the road galleries at 540x960.\n"
        "  --screenshot=FILE  also write each benchmarked frame as <scene>-FILE");
}
