#pragma once

#include <string>

#include "engine/app/InputScript.h"
#include "engine/app/ScriptHost.h"

namespace engine::app {

// Plays an input script against a running game, frame by frame:
//   float dt = player.BeginFrame(defaultDt);   // runs the commands due now
//   if (!player.Done()) engine.Tick(dt);
//   player.EndFrame(dt);
class ScriptPlayer {
public:
    ScriptPlayer(InputScript script, ScriptHost& host);

    // Runs every command that is due before the next frame and returns that frame's time.
    float BeginFrame(float defaultDeltaTime);
    // Tells the player a frame of `deltaTime` has been played.
    void EndFrame(float deltaTime);

    // The script has no more commands (or quit, or failed).
    bool Done() const { return _done; }
    bool QuitRequested() const { return _quit; }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

private:
    // Runs one instant command, or starts a timed one; returns false when frames must pass.
    bool Run(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& what);

    InputScript _script;
    ScriptHost& _host;
    std::size_t _next = 0;
    bool _done = false;
    bool _quit = false;
    std::string _failure;

    // The timed command in progress.
    enum class Timed { None, Wait, Frames, Frame, Slider, Autoplay } _timed = Timed::None;
    double _remaining = 0.0;
    long long _framesLeft = 0;
    float _frameTime = 0.0f;
    float _sliderFrom = 0.0f, _sliderTo = 0.0f;
    double _sliderDuration = 0.0, _sliderElapsed = 0.0;
};

}  // namespace engine::app
