/*
 * Drives the engine frame by frame, either from a window's events and clock or headless with a
 * steady frame time. Both loops set up their systems, call startGame, and then for each frame let
 * the script session act, tick the engine and close the session's frame. Trouble is gathered in
 * _scriptFailure and _writeFailure rather than returned at once; the loops stop on it, close the
 * recording and let Finish turn it into the exit status. The session lives inside the run
 * function, so its callbacks into the loop do not outlive the run.
 */
#include "engine/app/GameLoop.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/app/RecordingScriptHost.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

namespace engine::app {

namespace {
constexpr float HeadlessFrameTime = 1.0f / 60.0f;
constexpr long long DefaultScreenshotFrame = 60;
}  // namespace

// The input script of a run and its recording, wired the same way in a window and headless.
struct GameLoop::ScriptSession {
    ScriptSession(Engine& engine, const UIScriptHost::SliderFinder& findSlider,
                  const GameLoopOptions& options)
        : host(engine, findSlider) {
        host.SetAutoplay(options.startAutoplay, options.autoplayActive);
        if (!options.record.empty()) {
            recorder = std::make_unique<ScriptRecorder>(options.record, options.seed);
            recording = std::make_unique<RecordingScriptHost>(host, *recorder);
        }
        // When recording, the player's commands go through the recording host, so a replayed
        // script is recorded as well. Without a recording they reach the plain host directly.
        ScriptHost& target = recording ? static_cast<ScriptHost&>(*recording) : host;
        if (options.script) player = std::make_unique<ScriptPlayer>(*options.script, target);
    }

    // Runs the script's commands due before the frame and may change its time; false ends
    // the run (a quit, a failed expectation, or the script's end when `endWithScript`).
    bool BeginFrame(float& frameDt, bool endWithScript, std::string& failure) {
        if (player) {
            // The player may replace the frame time, so this must run before the recorder notes
            // it; otherwise the recording would hold a time the engine was not ticked with.
            frameDt = player->BeginFrame(frameDt);
            if (player->Done()) {
                if (player->Failed()) failure = player->Failure();
                // A quit request leaves `failure` empty, so it ends the run without an error,
                // while a failed script has filled it just above.
                if (player->QuitRequested() || player->Failed() || endWithScript) return false;
                // With the player gone, later frames keep the caller's time and EndFrame does
                // nothing for the script.
                player.reset();
            }
        }
        if (recorder) {
            recorder->Frame(frameDt);
            // A recording that can no longer be written ends the run here, before the engine ticks
            // this frame.
            if (!recorder->failure().empty()) {
                failure = recorder->failure();
                return false;
            }
        }
        return true;
    }
    void EndFrame(float frameDt) {
        if (player) player->EndFrame(frameDt);
    }
    // The recording's failure, if writing its end failed.
    std::string Close() {
        if (!recorder) return {};
        recorder->Quit();
        return recorder->failure();
    }

    UIScriptHost host;
    std::unique_ptr<ScriptRecorder> recorder;
    std::unique_ptr<RecordingScriptHost> recording;
    std::unique_ptr<ScriptPlayer> player;
};

GameLoop::GameLoop(Engine& engine, Window* window, GameLoopOptions options,
                   UIScriptHost::SliderFinder findSlider)
    : _engine(engine),
      _window(window),
      _options(std::move(options)),
      _findSlider(std::move(findSlider)) {}

int GameLoop::Run(const std::function<void()>& startGame) {
    return _window ? RunWindowed(startGame) : RunHeadless(startGame);
}

// Tested before each frame with the number of frames already run: a limit of 0 runs none, a limit
// of 3 runs frames 0, 1 and 2, and a negative limit does not count.
bool GameLoop::ShouldStop(long long frame) const {
    return _quit || _engine.quitRequest() || !_writeFailure.empty() ||
           (_options.frames >= 0 && frame >= _options.frames);
}

void GameLoop::MaybeListWidgets() {
    if (!_options.listWidgets || _listed) return;
    // The first level is up once a scene other than the start scene has run a frame.
    if (_engine.scenes().GetActiveSceneName() == _options.startScene ||
        _engine.scenes().GetActiveSceneName().empty()) {
        // Going back to the start scene, or having no active scene, starts the count over.
        _levelFrames = 0;
        return;
    }
    // Called after each tick, so the first frame seen in another scene makes the count 1 and
    // returns; the list is printed after the second, and _listed prevents a repeat.
    if (++_levelFrames < 2) return;
    _listed = true;
    for (const auto& path : ui::UIDriver(_engine).ListWidgetPaths())
        std::printf("%s\n", path.c_str());
    // Pushes the list out now, since stdout to a pipe is usually buffered and the run may go on
    // for long.
    std::fflush(stdout);
}

// The order sets what is reported: a script failure hides a write failure, and either one
// overrides the status the game asked for.
int GameLoop::Finish() {
    if (!_scriptFailure.empty()) {
        std::fprintf(stderr, "runner: %s\n", _scriptFailure.c_str());
        return 1;
    }
    if (!_writeFailure.empty()) {
        std::fprintf(stderr, "runner: %s\n", _writeFailure.c_str());
        return 1;
    }
    // The game has said why in its log.
    if (auto status = _engine.quitRequest()) return *status;
    return 0;
}

int GameLoop::RunHeadless(const std::function<void()>& startGame) {
    _engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent, "headless run"));
    // Headless, the UI's screen is its reference resolution.
    ui::UISystem::Of(_engine).SetScreenSize({1080, 1920});
    startGame();

    ScriptSession session(_engine, _findSlider, _options);
    if (!_options.screenshot.empty())
        Debug::LogWarning("--screenshot needs a window; headless runs take none");

    const float dt = _options.fixedDeltaTime > 0 ? _options.fixedDeltaTime : HeadlessFrameTime;
    long long frame = 0;
    while (!ShouldStop(frame)) {
        float frameDt = dt;
        // A script without --frames ends the headless run when it ends.
        if (!session.BeginFrame(frameDt, _options.frames < 0, _scriptFailure)) break;
        _engine.Tick(frameDt);
        session.EndFrame(frameDt);
        MaybeListWidgets();
        ++frame;
    }
    // Closing can fail too, but an earlier write failure is kept, as it is the one that stopped
    // the run.
    if (std::string failure = session.Close(); !failure.empty() && _writeFailure.empty())
        _writeFailure = failure;
    Debug::Log("Quit after {} frames in scene \"{}\"", frame,
               _engine.scenes().GetActiveSceneName());
    return Finish();
}

int GameLoop::RunWindowed(const std::function<void()>& startGame) {
    Window* window = _window;
    auto& renderer = _engine.AddSystem(std::make_unique<Renderer>(
        _engine, window->context(), RendererOptions::ForContext(window->context())));
    // Checked before startGame, so no game is started when there is nothing to draw it with.
    if (!renderer.ok()) {
        std::fprintf(stderr, "runner: the renderer could not start on %s; run with --headless\n",
                     window->context().RendererName().c_str());
        return 2;  // nothing would show
    }
    _engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
    auto& ui = ui::UISystem::Of(_engine);
    auto viewport = renderer.GameViewport();
    ui.SetScreenSize({static_cast<float>(viewport.Width), static_cast<float>(viewport.Height)});
    startGame();

    ScriptSession session(_engine, _findSlider, _options);
    UIScriptHost& host = session.host;
    // The script learns of the failure through the return value, and _writeFailure also makes
    // ShouldStop end the loop. Only the first failure is kept.
    host.SetScreenshotTaker([this, window](const std::string& file) {
        const bool written = window->SaveScreenshot(file);
        if (!written && _writeFailure.empty())
            _writeFailure = "the screenshot " + file + " could not be written";
        return written;
    });
    host.SetKeyHandler([this](const std::string& name) {
        if (name == "escape" || name == "Escape") _quit = true;
    });

    // Frames count from 0, so the last of 100 is frame 99. An explicit atFrame wins, and with
    // neither option the default frame is used.
    long long screenshotFrame = _options.atFrame >= 0 ? _options.atFrame
                                : _options.frames > 0 ? _options.frames - 1
                                                      : DefaultScreenshotFrame;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    while (!ShouldStop(frame)) {
        for (const WindowEvent& e : window->PollEvents()) {
            switch (e.Kind) {
                case WindowEvent::Type::Quit:
                    _quit = true;
                    break;
                case WindowEvent::Type::Resized:
                    // The UI must follow the new viewport, as pointer positions are converted with
                    // the UI's screen size.
                    viewport = renderer.GameViewport();
                    ui.SetScreenSize(
                        {static_cast<float>(viewport.Width), static_cast<float>(viewport.Height)});
                    break;
                case WindowEvent::Type::PointerDown:
                case WindowEvent::Type::PointerUp:
                case WindowEvent::Type::PointerMove: {
                    // Moves without a press are dropped, so neither the UI nor the recording sees
                    // hovering.
                    if (e.Kind == WindowEvent::Type::PointerMove && !e.Pressed) break;
                    viewport = renderer.GameViewport();
                    Vector2 size = ui.screenSize();
                    Vector2 at = viewport.ToScreen(e.Position, size);
                    if (e.Kind == WindowEvent::Type::PointerDown) {
                        // Only presses are tested against the viewport. A drag that leaves it
                        // still delivers its moves and its release, so the UI is not left with a
                        // pointer held down. Leaving here also keeps the press out of the
                        // recording.
                        if (!viewport.Contains(e.Position)) break;  // a press on the bars
                        ui.PointerDown(e.PointerId, at);
                    } else if (e.Kind == WindowEvent::Type::PointerUp) {
                        ui.PointerUp(e.PointerId, at);
                    } else {
                        ui.PointerMove(e.PointerId, at);
                    }
                    if (session.recorder) {
                        PointerPhase phase =
                            e.Kind == WindowEvent::Type::PointerDown ? PointerPhase::Down
                            : e.Kind == WindowEvent::Type::PointerUp ? PointerPhase::Up
                                                                     : PointerPhase::Move;
                        // Stored as fractions of the screen, so a recording does not depend on the
                        // window's size. The y axis is flipped: on a 1080 by 1920 screen the point
                        // (270, 480) becomes 0.25 and 0.75.
                        session.recorder->Pointer(phase, at.x / size.x, 1.0f - at.y / size.y);
                    }
                    break;
                }
                case WindowEvent::Type::KeyDown:
                    if (e.Key == "Escape") _quit = true;
                    break;
                default:
                    break;
            }
        }
        // Leaves before the tick, so a quit from the window does not run one more frame.
        if (_quit) break;

        auto now = Clock::now();
        float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        // On frame 0 the clock has measured little more than the first event poll, so a nominal
        // frame time stands in. A fixed time overrides the clock on all frames.
        float frameDt = _options.fixedDeltaTime > 0 ? _options.fixedDeltaTime
                                                    : (frame == 0 ? HeadlessFrameTime : measured);
        // In a window the player plays on by hand once the script ends.
        if (!session.BeginFrame(frameDt, false, _scriptFailure)) break;
        _engine.Tick(frameDt);
        session.EndFrame(frameDt);
        // Taken after the tick has run this frame and before Present.
        if (!_options.screenshot.empty() && frame == screenshotFrame) {
            if (window->SaveScreenshot(_options.screenshot)) {
                Debug::Log("Screenshot of frame {} written to {}", frame, _options.screenshot);
            } else if (_writeFailure.empty()) {
                _writeFailure = "the screenshot " + _options.screenshot + " could not be written";
            }
        }
        window->Present();
        MaybeListWidgets();
        ++frame;

        // Keep to the target frame rate when the display does not pace us.
        int fps = _engine.targetFrameRate();
        // The time since `now` includes the tick and Present. At 60 fps the budget is about 16.7
        // ms, so a frame that took 5 ms sleeps for about 11.7 ms; if Present already waited for
        // the display, little or no sleep is left. A target of 0 or less sets no cap.
        if (fps > 0) {
            auto budget = std::chrono::duration<double>(1.0 / fps);
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (std::string failure = session.Close(); !failure.empty() && _writeFailure.empty())
        _writeFailure = failure;
    Debug::Log("Quit after {} frames in scene \"{}\"", frame,
               _engine.scenes().GetActiveSceneName());
    return Finish();
}

}  // namespace engine::app
