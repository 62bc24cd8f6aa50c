#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/InputScript.h"
#include "engine/app/UIScriptHost.h"

namespace engine {
class Engine;
}

namespace engine::app {

struct GameLoopOptions {
    long long frames = -1;        // quit after this many frames (-1: never)
    float fixedDeltaTime = 0.0f;  // 0: the real frame time in a window, 1/60 headless
    std::string screenshot;       // write a PNG of the window at frame `atFrame`
    long long atFrame = -1;       // -1: the last frame (with `frames`), else frame 60
    std::optional<InputScript> script;
    std::string record;  // write the session as a script
    std::uint64_t seed = 0;
    bool listWidgets = false;  // print the widget paths once the first level is up
    std::string startScene = "Init";
    // What a script's "autoplay" command calls: start the game's own player, and whether it
    // still plays. Empty: the command fails.
    std::function<bool()> startAutoplay;
    std::function<bool()> autoplayActive;
};

class Window;

// Runs a game, in a window or headless: input (window, script), frame time, the engine's
// frame, screenshots, recording. The game gives the engine its first scene through
// `startGame`. A null window runs headless. Run returns the process's exit status: 0, 1 for
// a failed script expectation, 2 when the renderer cannot start in the window. The window
// must outlive the engine, whose renderer draws into it: open it first.
class GameLoop {
public:
    GameLoop(Engine& engine, Window* window, GameLoopOptions options,
             UIScriptHost::SliderFinder findSlider);
    int Run(const std::function<void()>& startGame);

private:
    struct ScriptSession;
    int RunHeadless(const std::function<void()>& startGame);
    int RunWindowed(const std::function<void()>& startGame);
    bool ShouldStop(long long frame) const;
    void MaybeListWidgets();
    int Finish();

    Engine& _engine;
    Window* _window;
    GameLoopOptions _options;
    UIScriptHost::SliderFinder _findSlider;
    bool _quit = false;
    bool _listed = false;
    int _levelFrames = 0;
    std::string _scriptFailure;
    std::string _writeFailure;  // a screenshot or the recording could not be written
};

}  // namespace engine::app
