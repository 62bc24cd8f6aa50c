/*
 * Steps an input script through a running game one frame at a time. BeginFrame runs commands in
 * order until one needs frames to pass or the script ends; Run either finishes a command at once
 * or marks it in _timed. EndFrame counts that command down and clears _timed, which lets the next
 * BeginFrame go on. Slider drags differ: BeginFrame both moves and ends them. The first failure
 * stops the script and its message stays in _failure.
 */
#include "engine/app/ScriptPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine::app {

using Kind = ScriptCommand::Kind;

ScriptPlayer::ScriptPlayer(InputScript script, ScriptHost& host)
    : _script(std::move(script)), _host(host) {
    _done = _script.commands.empty();
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& what) {
    // Gives messages such as "demo.txt:12: click: ...". Failed() tests this text for being
    // non-empty, and _done keeps later commands from running.
    _failure = fmt::format("{}:{}: {}", _script.source, command.line, what);
    _done = true;
}

float ScriptPlayer::BeginFrame(float defaultDeltaTime) {
    // Instant commands share a frame: "key space", "log hi", "frames 2" all run in one call, and
    // the loop stops at the third.
    while (!_done && _timed == Timed::None) {
        if (_next >= _script.commands.size()) {
            _done = true;
            break;
        }
        // _next moves on before the command runs, so a timed command is not started again on the
        // next frame.
        const ScriptCommand& command = _script.commands[_next++];
        if (!Run(command)) break;
    }
    if (_timed == Timed::Frame) return _frameTime;
    if (_timed == Timed::Slider) {
        // The finger moves on before the frame, so the UI sees it in that frame.
        _sliderElapsed = std::min(_sliderElapsed + defaultDeltaTime, _sliderDuration);
        // Dragging from 0.2 to 0.8 in 0.5 s with frames of 0.1 s gives t = 0.2 and value 0.32 on
        // the first frame. The cap on the elapsed time makes the last move land on the target
        // instead of past it.
        float t = _sliderDuration > 0 ? static_cast<float>(_sliderElapsed / _sliderDuration) : 1.0f;
        _host.SliderPointer(PointerPhase::Move, _sliderFrom + (_sliderTo - _sliderFrom) * t);
        // The finger lifts in the same frame as the last move. The command loop above has already
        // ended, so the next command waits for the next BeginFrame.
        if (_sliderElapsed >= _sliderDuration) {
            _host.SliderPointer(PointerPhase::Up, _sliderTo);
            _timed = Timed::None;
        }
    }
    return defaultDeltaTime;
}

void ScriptPlayer::EndFrame(float deltaTime) {
    switch (_timed) {
        case Timed::Wait:
            // A wait ends on the first frame that reaches it: "wait 0.04" takes three frames of
            // 1/60. The overshoot is dropped, as the next wait sets _remaining anew.
            _remaining -= deltaTime;
            // Frame times summed in floats miss an exact end by rounding: a tolerance far
            // below one frame keeps "wait 1" at 60 frames of 1/60.
            if (_remaining <= 1e-6) _timed = Timed::None;
            break;
        case Timed::Frames:
            if (--_framesLeft <= 0) _timed = Timed::None;
            break;
        case Timed::Frame:
            _timed = Timed::None;
            break;
        case Timed::Autoplay:
            // Asked after each played frame, since only the host knows when the level is decided.
            if (!_host.AutoplayActive()) _timed = Timed::None;
            break;
        case Timed::Slider:
        case Timed::None:
            break;
    }
}

// True lets BeginFrame run the next command before the frame. False ends its loop because a timed
// command has started, the script failed or it quit.
bool ScriptPlayer::Run(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            if (c.number <= 0) return true;
            _timed = Timed::Wait;
            _remaining = c.number;
            return false;
        case Kind::Frames:
            if (c.number <= 0) return true;
            _timed = Timed::Frames;
            _framesLeft = static_cast<long long>(c.number);
            return false;
        case Kind::Frame:
            // Unlike wait and frames there is no test for zero: a frame of length 0 is still
            // played, which keeps the frame count of a recording.
            _timed = Timed::Frame;
            _frameTime = static_cast<float>(c.number);
            return false;
        case Kind::Slider: {
            auto current = _host.SliderValue();
            if (!current) {
                Fail(c, "slider: the level has no size slider to drag");
                return false;
            }
            // The drag starts from the slider's present value, so the handle does not jump when
            // taken.
            _sliderFrom = *current;
            _sliderTo = static_cast<float>(c.number);
            if (!_host.SliderPointer(PointerPhase::Down, _sliderFrom)) {
                Fail(c,
                     "slider: the size slider does not take the finger (hidden or not "
                     "interactable)");
                return false;
            }
            // Covers the default of -1 and an explicit 0. The whole drag, from Down to Up, then
            // happens before the next frame.
            if (c.second <= 0) {
                _host.SliderPointer(PointerPhase::Move, _sliderTo);
                _host.SliderPointer(PointerPhase::Up, _sliderTo);
                return true;
            }
            _timed = Timed::Slider;
            _sliderDuration = c.second;
            _sliderElapsed = 0.0;
            return false;
        }
        case Kind::Press:
            if (!_host.PressWidget(c.path)) Fail(c, "press: no widget takes a press at " + c.path);
            // BeginFrame calls Run only while _done is false, so a true _done here means that Fail
            // has just set it.
            return !_done;
        case Kind::Release:
            if (!_host.ReleaseWidget(c.path)) Fail(c, "release: no widget at " + c.path);
            return !_done;
        case Kind::Click:
            if (!_host.ClickWidget(c.path)) Fail(c, "click: no widget takes a click at " + c.path);
            return !_done;
        case Kind::ClickIf:
            // For what may or may not be up, such as an advertisement that pacing decides on.
            _host.ClickWidget(c.path);
            return true;
        case Kind::PointerDown:
            _host.Pointer(PointerPhase::Down, static_cast<float>(c.number),
                          static_cast<float>(c.second));
            return true;
        case Kind::PointerMove:
            _host.Pointer(PointerPhase::Move, static_cast<float>(c.number),
                          static_cast<float>(c.second));
            return true;
        case Kind::PointerUp:
            _host.Pointer(PointerPhase::Up, static_cast<float>(c.number),
                          static_cast<float>(c.second));
            return true;
        case Kind::Key:
            _host.Key(c.path);
            return true;
        case Kind::Screenshot:
            // A missing picture does not fail the run, so a script with screenshots also plays
            // where there is no window.
            if (!_host.Screenshot(c.path))
                Debug::LogWarning("Script: screenshot {} was not written", c.path);
            return true;
        case Kind::ExpectText: {
            // The label is read as it stands now and compared exactly. Text that needs a frame to
            // change needs a "frames" or "wait" command before this one.
            auto shown = _host.ReadText(c.path);
            if (!shown)
                Fail(c, "expect-text: no label at " + c.path);
            else if (*shown != c.text)
                Fail(c, fmt::format("expect-text: {} shows \"{}\", expected \"{}\"", c.path, *shown,
                                    c.text));
            return !_done;
        }
        case Kind::Log:
            Debug::Log("Script: {}", c.text);
            return true;
        case Kind::Quit:
            // Set along with _done, so the caller can tell a quit from a script that ran out of
            // commands.
            _quit = true;
            _done = true;
            return false;
        case Kind::Autoplay:
            if (!_host.StartAutoplay()) {
                Fail(c, "autoplay: no level is being played, or this run has no autoplay player");
                return false;
            }
            if (!_host.AutoplayActive()) return true;  // the level was already decided
            _timed = Timed::Autoplay;
            return false;
    }
    return true;
}

}  // namespace engine::app
